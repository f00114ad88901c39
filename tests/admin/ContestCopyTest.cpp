// Copies of a whole contest between engines: the embedded engine, a backup file, and a database
// reached through ODBC (the SQLite ODBC driver standing in for a server).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "admin/ContestCopy.h"
#include "admin/ContestStore.h"
#include "admin/ServerCheck.h"
#include "db/Schema.h"
#include "db/SchemaDdl.h"
#include "db/odbc/OdbcConnection.h"
#include "shell/PasswordHash.h"
#include "shell/ServerCatalog.h"
#include "shell/TeacherAccount.h"
#include "support/CompanyProgram.h"
#include "support/Engines.h"
#include "support/TempDatabase.h"

namespace fs = std::filesystem;
using testing_support::Rows;
using testing_support::rowsOf;

namespace {

// Calls useTestDrivers before each connection, so no test has to call it first.
std::unique_ptr<db::Connection> odbcTo(const fs::path& file) {
  testing_support::useTestDrivers();
  return std::make_unique<db::odbc::OdbcConnection>("Driver={SQLite3};Database=" + file.string() + ";", "contest",
                                                    file.filename().string(), 5);
}

// A contest in a database reached through ODBC: the staged database is a file of its own, put in
// place by a rename.
class OdbcStore : public admin::ContestStore {
 public:
  // The staged file lies beside the target with ".staged" appended, for example other.db.staged,
  // so putStagedInPlace renames within one folder.
  explicit OdbcStore(fs::path file) : file_(std::move(file)), staged_(file_.string() + ".staged") {}
  std::string describe() const override { return "ODBC " + file_.string(); }
  bool exists() override { return fs::exists(file_); }
  std::unique_ptr<db::Connection> openForReading() override { return odbcTo(file_); }
  std::unique_ptr<db::Connection> createStaged() override {
    // Removing a leftover staged file makes each copy start from a new database, which then gets
    // the embedded schema statement by statement.
    fs::remove(staged_);
    auto staged = odbcTo(staged_);
    for (const auto& statement : db::embeddedSchema()) staged->execute(statement);
    return staged;
  }
  bool isServer() const override { return false; }
  // std::filesystem::rename replaces an existing target file, so the target changes only at this
  // step.
  void putStagedInPlace() override { fs::rename(staged_, file_); }
  void discardStaged() noexcept override {
    std::error_code ec;
    // The error_code overload keeps this noexcept; a staged file that is already gone is not an
    // error here.
    fs::remove(staged_, ec);
  }

 private:
  fs::path file_;
  fs::path staged_;
};

// Every table of the contract, row for row in stored order.
std::map<std::string, Rows> contents(db::Connection& connection) {
  std::map<std::string, Rows> out;
  // The result is keyed by table name, so two databases compare with a single map equality.
  for (const auto& table : db::contractTables()) out[table.name] = rowsOf(connection, "select * from " + table.name);
  return out;
}

// A shipped contest with what a contest gathers while it runs: bid rows numbered with gaps, a
// NULL, text in a number column's neighbours and the teacher's password as a hash.
fs::path shippedContest(const fs::path& folder) {
  fs::path file = folder / "沙盘演示数据_V5.16 16组";
  // The test works on a copy taken from the install folder and never changes the installed file.
  fs::copy_file(fs::path(ZORADA_INSTALL_DIR) / "Data" / file.filename(), file);
  testing_support::CompanyProgram contest(file);
  // Sequence numbers 5 and 9 leave gaps. Row 9 holds a NULL and an empty text, which the copy must
  // keep apart: the test expects "<null>" and "".
  contest.exec("insert into 投标排名 values(5,'U1',3,4.5,1,0.25,'1')");
  contest.exec("insert into 投标排名 values(9,'U2',2,2,NULL,0.75,'')");
  contest.exec("update 公司信息 set 密码='" + shell::hashPassword("老师的密码") + "' where 公司编号='S1'");
  // The doubled quote stores one apostrophe, ISO'9000, which the copies must quote again
  // correctly.
  contest.exec("update 市场订单 set 条件1='ISO''9000' where rowid=1");
  return file;
}

// A connection that fails when a query reads the given table, as a broken network would.
class FailingOn : public db::Connection {
 public:
  FailingOn(std::unique_ptr<db::Connection> inner, std::string table) : inner_(std::move(inner)), table_(table) {}
  void execute(std::string_view sql) override { inner_->execute(sql); }
  db::Recordset query(std::string_view sql) override {
    // Only SQL containing " from " followed by the table name fails, so reads of the other tables
    // pass through.
    if (sql.find(" from " + table_) != std::string_view::npos) throw db::Error("连接中断");
    return inner_->query(sql);
  }
  void appendRow(std::string_view table, const db::Row& values) override { inner_->appendRow(table, values); }
  void begin() override { inner_->begin(); }
  void commit() override { inner_->commit(); }
  void rollback() override { inner_->rollback(); }
  const std::string& catalog() const override { return inner_->catalog(); }

 private:
  std::unique_ptr<db::Connection> inner_;
  std::string table_;
};

class BreakingSource : public admin::ContestStore {
 public:
  BreakingSource(std::unique_ptr<admin::ContestStore> inner, std::string table)
      : inner_(std::move(inner)), table_(std::move(table)) {}
  std::string describe() const override { return inner_->describe(); }
  // Always reports true, so copyContest treats the source as present whatever the inner store
  // says.
  bool exists() override { return true; }
  std::unique_ptr<db::Connection> openForReading() override {
    return std::make_unique<FailingOn>(inner_->openForReading(), table_);
  }
  std::unique_ptr<db::Connection> createStaged() override { return inner_->createStaged(); }
  bool isServer() const override { return false; }
  void putStagedInPlace() override { inner_->putStagedInPlace(); }
  void discardStaged() noexcept override { inner_->discardStaged(); }

 private:
  std::unique_ptr<admin::ContestStore> inner_;
  std::string table_;
};

// Used where no confirmation may be asked: any call fails the test and answers no.
const auto never = [](const std::string&) {
  ADD_FAILURE() << "asked";
  return false;
};

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TEST(ContestCopy, AShippedContestGoesThroughOdbcAndBackRowForRow) {
  testing_support::TempFolder folder;
  fs::path shipped = shippedContest(folder.path());
  fs::path data = folder.path() / "Data";
  fs::create_directories(data);

  auto file = admin::backupFileStore(shipped);
  OdbcStore other(folder.path() / "other.db");
  auto embedded = admin::embeddedStore(data, "zaz");
  // The chain runs file → ODBC → embedded engine → a new backup file. Each copy must report
  // Copied, and never fails the test if a replace question comes up.
  ASSERT_EQ(admin::copyContest(*file, other, false, never), admin::CopyOutcome::Copied);
  ASSERT_EQ(admin::copyContest(other, *embedded, false, never), admin::CopyOutcome::Copied);
  fs::path home = folder.path() / "home backup";
  ASSERT_EQ(admin::copyContest(*embedded, *admin::backupFileStore(home), false, never), admin::CopyOutcome::Copied);

  auto original = contents(*file->openForReading());
  // The source is checked first, so the equalities below compare real rows, not two empty tables.
  EXPECT_EQ(original["投标排名"],
            (Rows{{"5", "U1", "3", "4.5", "1", "0.25", "1"}, {"9", "U2", "2", "2", "<null>", "0.75", ""}}));
  EXPECT_EQ(original["市场订单"].size(), 588u);
  EXPECT_EQ(contents(*other.openForReading()), original);
  EXPECT_EQ(contents(*embedded->openForReading()), original);
  EXPECT_EQ(contents(*admin::backupFileStore(home)->openForReading()), original);

  // The copy is a database of the engine, and the teacher logs in with the source's password.
  auto zaz = embedded->openForReading();
  EXPECT_TRUE(shell::passwordMatches(*shell::storedTeacherPassword(*zaz), "老师的密码"));
  // The row is inserted as 'Z1 ' and found by 'z1', then read back as Z1: the copy must keep the
  // engine's comparison of case and trailing spaces.
  zaz->execute("insert into 公司业务标志信息 values('Z1 ','','0','1')");
  EXPECT_EQ(rowsOf(*zaz, "select 公司名称, 广告投递时间 from 公司业务标志信息 where 公司名称='z1'"),
            (Rows{{"Z1", "0"}}));
}

TEST(ContestCopy, AFailureHalfWayLeavesTheTargetAsItWas) {
  testing_support::TempFolder folder;
  fs::path shipped = shippedContest(folder.path());
  testing_support::TempDatabase target;
  // The changed value marks the target, so the comparison after a failed copy can tell the old
  // database from a fresh one.
  target.connection().execute("update 系统参数 set 年度业务点='4'");
  auto before = contents(target.connection());
  target.release();
  fs::path backup = folder.path() / "备份";
  {
    // The writer store is scoped, so it is gone before the backup's bytes are read.
    auto writer = admin::backupFileStore(backup);
    admin::copyContest(*admin::embeddedStore(target.dataPath(), "zaz"), *writer, false, never);
  }
  std::string backupBytes = bytesOf(backup);

  // Failing on two different tables breaks the copy at two different points.
  for (const char* table : {"市场订单", "分数"}) {
    BreakingSource toDatabase(admin::backupFileStore(shipped), table);
    auto database = admin::embeddedStore(target.dataPath(), "zaz");
    // Replace is true, so the copy goes straight on without asking, and the failure must come out
    // as db::Error.
    EXPECT_THROW(admin::copyContest(toDatabase, *database, true, never), db::Error) << table;
    EXPECT_EQ(contents(target.connection()), before) << table;
    target.release();
    // No staging database named zaz_copying may be left behind by the failure.
    EXPECT_FALSE(shell::databaseExists(*target.openNew("master"), "zaz_copying")) << table;

    BreakingSource toFile(admin::backupFileStore(shipped), table);
    EXPECT_THROW(admin::copyContest(toFile, *admin::backupFileStore(backup), true, never), db::Error) << table;
    EXPECT_EQ(bytesOf(backup), backupBytes) << table;
    // Only the shipped file and the backup remain in the folder: no staged file is left next to
    // the backup.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2) << table;
  }
}

TEST(ContestCopy, AnExistingContestIsReplacedOnlyWhenTheAdministratorSaysSo) {
  testing_support::TempFolder folder;
  fs::path shipped = shippedContest(folder.path());
  testing_support::TempDatabase target;
  auto before = contents(target.connection());
  target.release();
  auto source = admin::backupFileStore(shipped);
  auto database = admin::embeddedStore(target.dataPath(), "zaz");
  std::string asked;
  auto no = [&](const std::string& what) {
    asked = what;
    return false;
  };
  // The target exists and replace is false, so the prompt is asked. Its answer of no gives
  // Declined, and the question must name zaz.
  EXPECT_EQ(admin::copyContest(*source, *database, false, no), admin::CopyOutcome::Declined);
  EXPECT_NE(asked.find("zaz"), std::string::npos) << asked;
  EXPECT_EQ(contents(target.connection()), before);
  target.release();
  // The same stores with replace true copy without asking, and the target then equals the source.
  EXPECT_EQ(admin::copyContest(*source, *database, true, never), admin::CopyOutcome::Copied);
  EXPECT_EQ(contents(target.connection()), contents(*source->openForReading()));
}

TEST(ContestCopy, ServerFormWritesWideLiteralsAndKeepsTheNumberedKey) {
  // What goes to a server, recorded: the rows of the numbered table between IDENTITY_INSERT.
  struct Recorder : db::Connection {
    std::vector<std::string> sent;
    void execute(std::string_view sql) override { sent.emplace_back(sql); }
    db::Recordset query(std::string_view) override { return {}; }
    void appendRow(std::string_view, const db::Row&) override {}
    void begin() override {}
    void commit() override {}
    void rollback() override {}
    const std::string& catalog() const override { return name; }
    std::string name = "zaz_copying";
  } server;
  testing_support::TempFolder folder;
  auto source = admin::backupFileStore(shippedContest(folder.path()));
  // The true argument requests the server form, whose statements this test checks.
  admin::copyTables(*source->openForReading(), server, true);
  auto at = [&](const std::string& sql) { return std::find(server.sent.begin(), server.sent.end(), sql); };
  auto on = at("SET IDENTITY_INSERT 投标排名 ON");
  auto row =
      at("insert into 投标排名(序号,公司,广告费,广告综合,上年排名,随机号,优先权) "
         "values(N'9',N'U2',N'2',N'2',NULL,N'0.75',N'')");
  auto off = at("SET IDENTITY_INSERT 投标排名 OFF");
  ASSERT_NE(row, server.sent.end());
  // Comparing iterators checks the statement order: ON before the row, and the row before OFF.
  EXPECT_LT(on, row);
  EXPECT_LT(row, off);
  EXPECT_NE(off, server.sent.end());
  EXPECT_NE(at("insert into 市场辅助表(市场,顺序) values(N'本地',N'1')"), server.sent.end());
}

TEST(ContestStore, CommandLineNamesTheServerAnEngineDatabaseOrABackupFile) {
  state::ProgramState state;
  state.DataPath = "/srv/zorada/Data";
  state.ServerName = "教室";
  EXPECT_EQ(admin::storeNamed("server", state)->describe(), "服务器“教室”上的数据库 zaz");
  EXPECT_TRUE(admin::storeNamed("server", state)->isServer());
  EXPECT_EQ(admin::storeNamed("/srv/x/zaz.mdf", state)->describe(), "数据文件夹 /srv/x 中的数据库 zaz");
  EXPECT_EQ(admin::storeNamed("/srv/x/沙盘标准数据_V5.16 16组", state)->describe(),
            "文件 /srv/x/沙盘标准数据_V5.16 16组");
  // A relative path whose folder is not in the working folder is the program folder's.
  EXPECT_EQ(admin::storeNamed("没有这个文件夹/zaz.mdf", state)->describe(),
            "数据文件夹 /srv/zorada/没有这个文件夹 中的数据库 zaz");
}

TEST(ServerCheck, AnUnreachableServerFailsEveryCheckClearly) {
  testing_support::TempFolder folder;
  testing_support::useTestDrivers();
  struct Case {
    const char* server;
    const char* firstDetail;
  } cases[] = {{"127.0.0.1", "无法连接数据库服务器“127.0.0.1”"}, {"", "config.ini 没有指定数据库服务器"}};
  for (const auto& c : cases) {
    state::ProgramState state;
    state.DataPath = folder.path();
    state.ServerName = c.server;
    state.settings.sqlServerPort = 1;  // nothing listens there
    state.settings.sqlServerLoginTimeout = 1;
    auto results = admin::checkServer(state);
    // There is one result per named check, in the same order. Each has failed and each carries
    // advice, including checks that never ran.
    ASSERT_EQ(results.size(), admin::serverCheckNames().size());
    for (size_t i = 0; i < results.size(); ++i) {
      EXPECT_EQ(results[i].name, admin::serverCheckNames()[i]);
      EXPECT_FALSE(results[i].passed) << results[i].name;
      EXPECT_FALSE(results[i].advice.empty()) << results[i].name;
    }
    EXPECT_NE(results[0].detail.find(c.firstDetail), std::string::npos) << results[0].detail;
    // The second check did not run, and its formatted text must point back to the connection
    // problem.
    EXPECT_EQ(admin::formatCheck(results[1]),
              "[失败] 服务器版本与排序规则: 未执行：无法连接服务器\n       处理: 先解决“连接服务器”的问题");
  }
  state::ProgramState state;
  state.ServerName = "127.0.0.1";
  state.settings.sqlServerPort = 1;
  state.settings.sqlServerLoginTimeout = 1;
  // With no DataPath set, the first check's advice must still mention 端口 for the unreachable port.
  EXPECT_NE(admin::checkServer(state)[0].advice.find("端口"), std::string::npos);
}
