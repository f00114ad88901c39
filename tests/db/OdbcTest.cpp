// The ODBC layer itself: connection strings, text conversion, error states and connection
// failures, through unixODBC with the SQLite ODBC driver and, for failures, FreeTDS.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "db/odbc/ConnectionString.h"
#include "db/odbc/FreeTds.h"
#include "db/odbc/OdbcConnection.h"
#include "db/odbc/Utf16.h"
#include "support/DbFailure.h"
#include "support/Engines.h"
#include "support/TempDatabase.h"

namespace {

using db::odbc::OdbcConnection;

std::string failureOf(const std::function<void()>& action) { return testing_support::dbFailureOf(action); }

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A TCP port on 127.0.0.1: listening without ever answering, or closed.
class LocalPort {
 public:
  explicit LocalPort(bool listening) {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      throw std::runtime_error("no local port");
    port_ = ntohs(address.sin_port);
    if (listening) {
      ::listen(socket_, 4);
    } else {
      ::close(socket_);
      socket_ = -1;
    }
  }
  ~LocalPort() {
    if (socket_ >= 0) ::close(socket_);
  }
  int port() const { return port_; }

 private:
  int socket_ = -1;
  int port_ = 0;
};

TEST(OdbcConnectionString, CarriesTheServerSettings) {
  auto s = db::parseConnectionString(
      "Provider=SQLOLEDB.1;User ID=sa;password=pw;Initial Catalog=zaz;Data Source=教室服务器;Port=14330;"
      "TDS_Version=7.3;Connect Timeout=9");
  EXPECT_EQ(s.server, "教室服务器");
  EXPECT_EQ(s.port, 14330);
  EXPECT_EQ(s.tdsVersion, "7.3");
  EXPECT_EQ(s.loginTimeoutSeconds, 9);
  EXPECT_EQ(db::odbc::freeTdsConnectionString(s),
            "Driver={FreeTDS};Server=教室服务器;Port=14330;TDS_Version=7.3;ClientCharset=UTF-8;Database=zaz;UID=sa;"
            "PWD=pw;");
  auto defaults = db::parseConnectionString("Data Source=srv;Port=x;Connect Timeout=0;Initial Catalog=master");
  EXPECT_EQ(db::odbc::freeTdsConnectionString(defaults),
            "Driver={FreeTDS};Server=srv;Port=1433;TDS_Version=7.4;ClientCharset=UTF-8;Database=master;UID=;PWD=;");
  EXPECT_EQ(defaults.loginTimeoutSeconds, 5);
}

// Each value as the driver reads it back: FreeTDS ends a braced value at the first "};" and keeps
// every other brace as it is; the SQLite ODBC driver knows no braces and ends every value at ';'.
// What a driver cannot carry is refused with a message naming the character.
TEST(OdbcConnectionString, WritesEachValueAsItsDriverReadsIt) {
  using db::odbc::Escaping;
  struct Case {
    const char* value;
    Escaping escaping;
    const char* written;  // nullptr: refused
    const char* named;    // the character the refusal names
  } cases[] = {
      {"plain", Escaping::Braces, "plain", ""},
      {"", Escaping::Braces, "", ""},
      {"a;b", Escaping::Braces, "{a;b}", ""},
      {"semi;PWD=evil", Escaping::Braces, "{semi;PWD=evil}", ""},
      {"p}w", Escaping::Braces, "{p}w}", ""},
      {"ends}", Escaping::Braces, "{ends}}", ""},
      {"{x", Escaping::Braces, "{{x}", ""},
      {"a=b", Escaping::Braces, "{a=b}", ""},
      {" lead", Escaping::Braces, "{ lead}", ""},
      {"trail ", Escaping::Braces, "{trail }", ""},
      {"x};y", Escaping::Braces, nullptr, "“}”紧接“;”"},
      {"a;b", Escaping::None, nullptr, "“;”"},
      {"p}w", Escaping::None, "p}w", ""},
      {"{x", Escaping::None, "{x", ""},
      {" lead", Escaping::None, " lead", ""},
  };
  for (const auto& c : cases) {
    if (c.written) {
      EXPECT_EQ(db::odbc::connectionValue("PWD", c.value, c.escaping), c.written) << c.value;
      continue;
    }
    std::string message = failureOf([&] { db::odbc::connectionValue("PWD", c.value, c.escaping); });
    EXPECT_TRUE(contains(message, std::string("密码中含有字符") + c.named)) << c.value << ": " << message;
    EXPECT_FALSE(contains(message, c.value)) << message;
  }
}

TEST(OdbcText, ConvertsUtf8AndUtf16BothWays) {
  std::string text = "沙盘 U1 ümlaut 𝄞";
  std::u16string wide = db::odbc::toUtf16(text);
  EXPECT_EQ(wide, u"沙盘 U1 ümlaut 𝄞");
  EXPECT_EQ(db::odbc::toUtf8(wide), text);
  // Broken input is marked, never dropped silently.
  EXPECT_EQ(db::odbc::toUtf16("a\xff"
                              "b\xe6\xb2"),
            u"a\uFFFDb\uFFFD");
  EXPECT_EQ(db::odbc::toUtf8(std::u16string(u"x") + char16_t(0xD800)), "x\xEF\xBF\xBD");
}

TEST(OdbcText, WritesDecimalsPlain) {
  const std::pair<const char*, const char*> cases[] = {{"47.000", "47"}, {"47.500", "47.5"}, {"47", "47"},
                                                       {"100", "100"},   {".5", "0.5"},      {"-.250", "-0.25"},
                                                       {"-0.000", "0"},  {"0.000", "0"}};
  for (const auto& [text, expected] : cases) EXPECT_EQ(db::odbc::plainDecimal(text), expected) << text;
}

// A server's real is shown in its own precision, not in that of the double it widens to.
TEST(OdbcText, WritesRealsInTheirOwnPrecision) {
  const std::pair<float, const char*> cases[] = {{0.1f, "0.1"},   {47.5f, "47.5"},      {0.3f, "0.3"},
                                                 {-2.2f, "-2.2"}, {1e-5f, "0.00001"},   {16777216.0f, "16777216"},
                                                 {0.0f, "0"},     {123.456f, "123.456"}};
  for (const auto& [value, expected] : cases) EXPECT_EQ(db::odbc::realText(value), expected) << expected;
}

TEST(OdbcErrors, StatementErrorsCarryTheDriversMessageAndState) {
  testing_support::TempFolder folder;
  auto c = testing_support::openSqliteOdbc(folder.path() / "suite.db");
  std::string message = failureOf([&] { c->query("select * from 不存在的表"); });
  EXPECT_TRUE(contains(message, "不存在的表")) << message;
  EXPECT_TRUE(contains(message, "（状态 ")) << message;
  c->execute("create table t (a int)");
  message = failureOf([&] { c->appendRow("t", {"1", "2"}); });
  EXPECT_TRUE(contains(message, "（状态 ")) << message;
}

// A rollback the driver refuses (here: the transaction was already ended by a statement) still
// ends the transaction for the connection: the next action begins, writes and commits, and
// another connection sees its row.
TEST(OdbcTransactions, AFailedRollbackIsFollowedByASuccessfulAction) {
  testing_support::TempFolder folder;
  auto c = testing_support::openSqliteOdbc(folder.path() / "suite.db");
  c->execute("create table t (a int)");
  c->begin();
  c->execute("insert into t values(1)");
  c->execute("COMMIT");
  EXPECT_THROW(c->rollback(), db::Error);
  {
    db::Transaction next(*c);
    c->execute("insert into t values(2)");
    next.commit();
  }
  auto other = testing_support::openSqliteOdbc(folder.path() / "suite.db");
  EXPECT_EQ(other->query("select count(*) from t where a=2").text(0, 0), "1");
}

TEST(OdbcErrors, AFailedConnectionNamesTheServerNeverThePassword) {
  testing_support::useTestDrivers();
  std::string message =
      failureOf([] { OdbcConnection("Driver={NoSuchDriver};Server=x;PWD=geheim;", "zaz", "教室服务器", 2); });
  EXPECT_TRUE(contains(message, "教室服务器")) << message;
  EXPECT_TRUE(contains(message, "（状态 ")) << message;
  EXPECT_FALSE(contains(message, "geheim")) << message;
}

TEST(OdbcErrors, AClosedServerPortIsRefusedAsConnectionFailure) {
  testing_support::useTestDrivers();
  LocalPort closed(false);
  testing_support::TempFolder folder;
  std::string message = failureOf([&] {
    db::open("Provider=SQLOLEDB.1;User ID=sa;password=geheim;Initial Catalog=master;Data Source=127.0.0.1;Port=" +
                 std::to_string(closed.port()) + ";Connect Timeout=2",
             folder.path());
  });
  EXPECT_TRUE(contains(message, "127.0.0.1")) << message;
  EXPECT_TRUE(contains(message, "08001")) << message;
  EXPECT_FALSE(contains(message, "geheim")) << message;
}

// A server that takes the connection and never answers: the login timeout ends the wait (the
// test's ctest timeout catches a wait without end).
TEST(OdbcErrors, AServerThatNeverAnswersFailsAfterTheLoginTimeout) {
  testing_support::useTestDrivers();
  LocalPort silent(true);
  testing_support::TempFolder folder;
  std::string message = failureOf([&] {
    db::open("User ID=sa;Initial Catalog=zaz;Data Source=127.0.0.1;Port=" + std::to_string(silent.port()) +
                 ";Connect Timeout=1",
             folder.path());
  });
  EXPECT_TRUE(contains(message, "无法连接数据库服务器“127.0.0.1”")) << message;
}

}  // namespace
