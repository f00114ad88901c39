// Login when config.ini names a SQL Server: the settings reach the connection, and a server
// that refuses or never answers is reported as a failed connection naming it, within the login
// timeout (the test's ctest timeout catches a wait without end).
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <set>

#include "FakeTdsServer.h"
#include "shell/DatabaseRestore.h"
#include "shell/Login.h"
#include "support/Engines.h"
#include "support/TempDatabase.h"

namespace {

// A port on 127.0.0.1 that listens without ever answering, or one that is closed.
int localPort(bool listening, int& socketOut) {
  // The address is zeroed, so the socket binds to port 0 on loopback and the system picks a free
  // port, which getsockname reads back. A listening socket with backlog 4 is never accepted from,
  // so it never replies. A closed one leaves a port that refuses. The caller closes socketOut when
  // it is 0 or more.
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  ::bind(s, reinterpret_cast<sockaddr*>(&address), length);
  ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  if (listening) {
    ::listen(s, 4);
    socketOut = s;
  } else {
    ::close(s);
    socketOut = -1;
  }
  return ntohs(address.sin_port);
}

// SqlServerLoginTimeout=x is not a number and is read as 5. The first line of config.ini, with its
// "\r\n" gone, becomes the Data Source. Port, TDS version and timeout follow in that order.
TEST(ServerSettings, ReachTheConnectionStringOfANamedServer) {
  testing_support::TempFolder folder;
  std::ofstream(folder.path() / "settings.ini")
      << "SqlServerPassword=pw\nSqlServerPort=14330\nSqlServerTdsVersion=7.3\nSqlServerLoginTimeout=x\n";
  std::ofstream(folder.path() / "config.ini") << "教室服务器\r\n";
  state::ProgramState s;
  s.start(folder.path(), folder.path());
  EXPECT_EQ(s.settings.sqlServerLoginTimeout, 5);
  EXPECT_EQ(s.connectionStringFor("zaz"),
            "Provider=SQLOLEDB.1;Persist Security Info=False;User ID=sa;password=pw;Initial Catalog=zaz;"
            "Data Source=教室服务器;Port=14330;TDS_Version=7.3;Connect Timeout=5");
  // Parsing the string back must recover the port, the TDS version and the requested catalog.
  auto parsed = db::parseConnectionString(s.connectionStringFor("master"));
  EXPECT_EQ(parsed.port, 14330);
  EXPECT_EQ(parsed.tdsVersion, "7.3");
  EXPECT_EQ(parsed.catalog, "master");
}

// Runs once against a closed port and once against a listener that never answers. A login timeout
// of 1 bounds the wait in the second case.
TEST(ServerLogin, AServerThatRefusesOrNeverAnswersIsAFailedConnectionNamingIt) {
  testing_support::useTestDrivers();
  for (bool listening : {false, true}) {
    testing_support::TempFolder folder;
    int socket = -1;
    int port = localPort(listening, socket);
    std::ofstream(folder.path() / "config.ini") << "127.0.0.1";
    std::ofstream(folder.path() / "settings.ini")
        << "SqlServerPassword=geheim\nSqlServerPort=" << port << "\nSqlServerLoginTimeout=1\n";
    state::ProgramState s;
    s.start(folder.path(), folder.path());
    auto outcome = shell::Login(s, "1");
    // The listener stays open for the whole login attempt and is closed only after Login returns.
    if (socket >= 0) ::close(socket);
    EXPECT_EQ(outcome.kind, shell::LoginOutcome::ConnectFailed) << listening;
    EXPECT_TRUE(outcome.message.starts_with("数据库连接失败: 无法连接数据库服务器“127.0.0.1”")) << outcome.message;
    EXPECT_NE(outcome.message.find("08001"), std::string::npos) << outcome.message;
    // The message may name the server and the SQLSTATE 08001 but must never contain the password.
    EXPECT_EQ(outcome.message.find("geheim"), std::string::npos) << outcome.message;
    EXPECT_FALSE(s.SharedConnection);
  }
}

// The teacher's password goes from the settings through the system's connection string and
// FreeTDS's to the server exactly as typed; one that FreeTDS cannot carry is refused before any
// connection, naming the character.
TEST(ServerLogin, PasswordsReachTheServerAsTyped) {
  // The fake server records every login it receives. Each carried password holds characters with
  // meaning in a connection string (;, =, { and }), quotes, leading or trailing blanks, or
  // non-ASCII text, and must arrive exactly as set, with user sa.
  testing_support::useTestDrivers();
  odbc_testing::FakeTdsServer server;
  testing_support::TempFolder folder;
  const char* const carried[] = {
      "a;b",   "semi;PWD=evil", " lead",    "trail ",           "p}w", "ends}", "{x", "a=b", "}",
      "q\"uo", "it's",          "沙盘密码", "semi;Server=other"};
  for (const char* password : carried) {
    state::ProgramState s;
    s.ServerName = "127.0.0.1";
    s.settings.sqlServerPort = server.port();
    s.settings.sqlServerPassword = password;
    EXPECT_NO_THROW(db::open(s.connectionStringFor("zaz"), folder.path())) << password;
    ASSERT_FALSE(server.logins().empty());
    EXPECT_EQ(server.logins().back().password, password);
    EXPECT_EQ(server.logins().back().user, "sa");
  }
  // Keeping the count lets the check at the end prove that the refused password never reached the
  // server.
  const size_t logins = server.logins().size();
  state::ProgramState s;
  s.ServerName = "127.0.0.1";
  s.settings.sqlServerPort = server.port();
  s.settings.sqlServerPassword = "x};y";
  try {
    db::open(s.connectionStringFor("zaz"), folder.path());
    ADD_FAILURE() << "connected with a password FreeTDS cannot carry";
  } catch (const db::Error& e) {
    // A "}" directly followed by ";" is refused. The message names the character but must not
    // repeat the password.
    EXPECT_NE(std::string(e.what()).find("密码中含有字符“}”紧接“;”"), std::string::npos) << e.what();
    EXPECT_EQ(std::string(e.what()).find("x};y"), std::string::npos) << e.what();
  }
  EXPECT_EQ(server.logins().size(), logins);
}

}  // namespace

namespace {

// The data and log files go to the server's data and log folders as <stem>.mdf and <stem>_log.ldf.
// The quote in the backup path is doubled inside its N'' literal.
TEST(ServerRestore, GivesEveryRestoreFilesOfItsOwnInTheServersFolders) {
  db::ServerFolders folders{"D:\\数据\\", "E:\\日志\\", "F:\\备份\\"};
  EXPECT_EQ(shell::serverRestoreStatement("zaz_restoring", "D:\\备份\\o'k", folders, "zaz_20250301_081500123"),
            "RESTORE DATABASE zaz_restoring FROM DISK=N'D:\\备份\\o''k' with replace, Move N'沙盘_Data' to "
            "N'D:\\数据\\zaz_20250301_081500123.mdf', Move N'沙盘_log' to N'E:\\日志\\zaz_20250301_081500123_log.ldf'");
  auto now = std::chrono::system_clock::now();
  auto first = shell::serverRestoreStatement("zaz_restoring", "b", folders, db::uniqueFileStem("zaz", now));
  auto second = shell::serverRestoreStatement("zaz_restoring", "b", folders,
                                              db::uniqueFileStem("zaz", now + std::chrono::seconds(90)));
  // Stems taken 90 seconds apart must give different statements.
  EXPECT_NE(first, second);
}

// master's statements as a server would take them: a rename refused while the database is in use.
class ScriptedMaster : public db::Connection {
 public:
  // The databases this fake server holds. A rename fails with db::Error when its source is in use
  // or absent, and DROP removes a name. Every statement is logged in sent.
  std::set<std::string> databases{"zaz", "zaz_restoring"};
  std::set<std::string> inUse;
  std::vector<std::string> sent;
  void execute(std::string_view sql) override {
    sent.emplace_back(sql);
    std::smatch m;
    std::string text(sql);
    if (std::regex_match(text, m, std::regex("ALTER DATABASE (\\S+) MODIFY NAME = (\\S+)"))) {
      if (inUse.count(m[1]) || !databases.count(m[1])) throw db::Error("5030 exclusively locked");
      databases.erase(m[1]);
      databases.insert(m[2]);
    } else if (std::regex_match(text, m, std::regex("DROP DATABASE (\\S+)"))) {
      databases.erase(m[1]);
    }
  }
  // Answers a name='x' existence query with one row only when x is currently held, and with no
  // rows otherwise.
  db::Recordset query(std::string_view sql) override {
    db::Recordset rs({"name"});
    std::smatch m;
    std::string text(sql);
    if (std::regex_search(text, m, std::regex("name='([^']*)'")) && databases.count(m[1]))
      rs.appendRow({std::string(m[1])});
    return rs;
  }
  void appendRow(std::string_view, const db::Row&) override {}
  void begin() override {}
  void commit() override {}
  void rollback() override {}
  const std::string& catalog() const override { return catalog_; }

 private:
  std::string catalog_ = "master";
};

// With nothing in use, only zaz must remain. If either zaz or zaz_restoring is in use, the swap
// throws and both databases must still exist.
TEST(ServerRestore, SwapKeepsTheOldContestWhenARenameIsRefused) {
  struct Case {
    std::set<std::string> inUse;
    std::set<std::string> expected;
    bool fails;
  } cases[] = {
      {{}, {"zaz"}, false},
      {{"zaz"}, {"zaz", "zaz_restoring"}, true},
      {{"zaz_restoring"}, {"zaz", "zaz_restoring"}, true},
  };
  for (const auto& c : cases) {
    ScriptedMaster master;
    master.inUse = c.inUse;
    bool failed = false;
    try {
      shell::swapOnServer(master, "zaz_restoring", "zaz", "zaz_replaced_1");
    } catch (const db::Error&) {
      failed = true;
    }
    EXPECT_EQ(failed, c.fails);
    EXPECT_EQ(master.databases, c.expected);
  }
  // With no old contest present, the restored database alone ends up named zaz.
  ScriptedMaster fresh;
  fresh.databases = {"zaz_restoring"};
  shell::swapOnServer(fresh, "zaz_restoring", "zaz", "zaz_replaced_1");
  EXPECT_EQ(fresh.databases, std::set<std::string>{"zaz"});
}

}  // namespace
