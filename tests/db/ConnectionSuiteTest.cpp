// The database layer's behaviour, written once against db::Connection and run on every engine:
// the embedded engine, the ODBC layer through the SQLite ODBC driver (always), and a SQL Server
// when the environment names one (ZORADA_TEST_SERVER).
#include <gtest/gtest.h>
#include <unistd.h>

#include "support/Engines.h"
#include "support/TempDatabase.h"

using testing_support::Rows;
using testing_support::rowsOf;

namespace {

enum class Engine { Embedded, SqliteOdbc, SqlServer };

std::string engineName(const testing::TestParamInfo<Engine>& info) {
  switch (info.param) {
    case Engine::Embedded:
      return "Embedded";
    case Engine::SqliteOdbc:
      return "SqliteOdbc";
    case Engine::SqlServer:
      return "SqlServer";
  }
  return "Unknown";
}

class ConnectionSuite : public testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    if (GetParam() == Engine::Embedded)
      db::open("Initial Catalog=master;Data Source=", folder_.path())->execute("CREATE DATABASE suite");
    if (GetParam() == Engine::SqlServer && testing_support::testServerConnectionString().empty())
      GTEST_SKIP() << "No SQL Server named: set ZORADA_TEST_SERVER (and ZORADA_TEST_USER, ZORADA_TEST_PASSWORD, "
                      "optionally ZORADA_TEST_DATABASE, ZORADA_TEST_PORT) to run this suite on one.";
    connection_ = open();
    // One name per process, so runs on a shared server never meet.
    table_ = "suite_" + std::to_string(::getpid());
    dropTable();
    connection_->execute("create table " + table_ + " (名称 nvarchar(4000), 数量 float, 单价 decimal(10,3), 件数 int)");
  }
  void TearDown() override {
    if (connection_) dropTable();
  }
  void dropTable() {
    try {
      connection_->execute("drop table " + table_);
    } catch (const db::Error&) {
    }
  }
  // A new connection to the suite's database, as another program would have.
  std::unique_ptr<db::Connection> open() {
    switch (GetParam()) {
      case Engine::Embedded:
        return db::open("Initial Catalog=suite;Data Source=", folder_.path());
      case Engine::SqliteOdbc:
        return testing_support::openSqliteOdbc(folder_.path() / "suite.db");
      case Engine::SqlServer:
        testing_support::useTestDrivers();
        return db::open(testing_support::testServerConnectionString(), folder_.path());
    }
    return nullptr;
  }
  db::Connection& c() { return *connection_; }
  std::string insert(const std::string& values) { return "insert into " + table_ + " values(" + values + ")"; }
  Rows all() { return rowsOf(c(), "select * from " + table_ + " order by 件数"); }

  testing_support::TempFolder folder_;
  std::unique_ptr<db::Connection> connection_;
  std::string table_;
};

TEST_P(ConnectionSuite, RunsStatementsAndReadsRecordsets) {
  c().execute(insert("'甲', 1.5, 2, 1"));
  c().execute(insert("'乙', 3, 4, 2"));
  c().execute("update " + table_ + " set 数量=7 where 名称='乙'");
  // A statement that touches no row is no error.
  c().execute("delete from " + table_ + " where 名称='丙'");
  auto rows = c().query("select 名称, 数量 from " + table_ + " order by 件数");
  ASSERT_EQ(rows.rowCount(), 2u);
  ASSERT_EQ(rows.columnCount(), 2u);
  EXPECT_EQ(rows.columns()[0], "名称");
  EXPECT_EQ(rows.text(1, "数量"), "7");
  EXPECT_EQ(rows.text(0, 0), "甲");
  EXPECT_TRUE(c().query("select * from " + table_ + " where 件数=9").empty());
  EXPECT_THROW(c().query("select * from no_such_table_here"), db::Error);
  // The connection goes on after an error.
  EXPECT_EQ(c().query("select count(*) from " + table_).text(0, 0), "2");
}

TEST_P(ConnectionSuite, TellsNullFromEmptyText) {
  c().execute(insert("NULL, NULL, NULL, 1"));
  c().execute(insert("'', 0, 0, 2"));
  EXPECT_EQ(all(), (Rows{{"<null>", "<null>", "<null>", "1"}, {"", "0", "0", "2"}}));
}

TEST_P(ConnectionSuite, ReadsNumbersAsPlainDecimals) {
  c().execute(insert("'a', 47, 47.000, 47"));
  c().execute(insert("'b', 47.5, 47.500, -3"));
  c().execute(insert("'c', 0.1, 0.25, 0"));
  auto rows = all();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"b", "47.5", "47.5", "-3"}));
  EXPECT_EQ(rows[1], (std::vector<std::string>{"c", "0.1", "0.25", "0"}));
  EXPECT_EQ(rows[2], (std::vector<std::string>{"a", "47", "47", "47"}));
}

TEST_P(ConnectionSuite, KeepsChineseTextBothWays) {
  std::string name = "沙盘模拟·第一中学（U16）";
  c().execute(insert("'" + name + "', 1, 1, 1"));
  c().appendRow(table_, {"国际市场", "2", "2", "2"});
  auto rows = c().query("select 件数 from " + table_ + " where 名称='" + name + "'");
  ASSERT_EQ(rows.rowCount(), 1u);
  EXPECT_EQ(rows.text(0, 0), "1");
  EXPECT_EQ(all()[1][0], "国际市场");
  // Longer than one read of the ODBC layer, so it arrives in pieces.
  std::string longText;
  for (int i = 0; i < 1500; ++i) longText += i % 2 ? "盘" : "沙";
  c().appendRow(table_, {longText, "3", "3", "3"});
  EXPECT_EQ(all()[2][0], longText);
}

TEST_P(ConnectionSuite, AppendRowBindsValuesAsTheyAre) {
  c().appendRow(table_, {"O'Brien; drop table x --", std::nullopt, "2.5", "1"});
  c().appendRow(table_, {"", "0", std::nullopt, "2"});
  EXPECT_EQ(all(), (Rows{{"O'Brien; drop table x --", "<null>", "2.5", "1"}, {"", "0", "<null>", "2"}}));
  EXPECT_THROW(c().appendRow(table_, {"too", "few"}), db::Error);
}

TEST_P(ConnectionSuite, RollsBackAndCommitsTransactions) {
  c().begin();
  c().execute(insert("'rolled back', 1, 1, 1"));
  c().rollback();
  {
    db::Transaction abandoned(c());
    c().appendRow(table_, {"abandoned", "2", "2", "2"});
  }
  db::Transaction kept(c());
  c().execute(insert("'kept', 3, 3, 3"));
  kept.commit();
  EXPECT_EQ(all(), (Rows{{"kept", "3", "3", "3"}}));
  // Statements after a transaction are committed on their own again: another connection sees them.
  c().execute(insert("'after', 4, 4, 4"));
  auto other = open();
  EXPECT_EQ(rowsOf(*other, "select 名称 from " + table_ + " order by 件数"), (Rows{{"kept"}, {"after"}}));
}

// Text sorts and groups as a server's Chinese_PRC_CI_AS does on every engine: Chinese by pinyin
// after Latin letters, letter case and trailing blanks ignored (ties broken by 件数 here).
TEST_P(ConnectionSuite, OrdersAndGroupsTextAsAServerDoes) {
  const char* const names[] = {"亚洲", "区域", "国内", "国际", "本地", "b", "A", "a ", "本地 "};
  int count = 0;
  for (const char* name : names) c().execute(insert("'" + std::string(name) + "', 0, 0, " + std::to_string(++count)));
  EXPECT_EQ(rowsOf(c(), "select 名称 from " + table_ + " order by 名称, 件数"),
            (Rows{{"A"}, {"a "}, {"b"}, {"本地"}, {"本地 "}, {"国际"}, {"国内"}, {"区域"}, {"亚洲"}}));
  EXPECT_EQ(rowsOf(c(), "select count(*) from " + table_ + " group by 名称 order by count(*) desc, min(件数)"),
            (Rows{{"2"}, {"2"}, {"1"}, {"1"}, {"1"}, {"1"}, {"1"}}));
  EXPECT_EQ(rowsOf(c(), "select top 2 名称 from " + table_ + " order by 名称 desc, 件数"), (Rows{{"亚洲"}, {"区域"}}));
}

INSTANTIATE_TEST_SUITE_P(Engines, ConnectionSuite,
                         testing::Values(Engine::Embedded, Engine::SqliteOdbc, Engine::SqlServer), engineName);

}  // namespace
