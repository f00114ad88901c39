/*
 * Exercises contest initialization against a temporary database and folder. runInitialization
 * checks the size settings, then resets orders and reports and rebuilds the opening balance
 * sheets, the 规则库_重要参数 row, the company rows, the business flags and the advertising rows. On
 * success it also updates the shared ProgramState. initializationStatements exposes the exact SQL
 * in order, and checkSettings and core::Refusal cover rejected input. A database error has to
 * leave everything as it was. loadSettings reads the stored size back, and the ready-made order
 * helpers pick and import a CSV by company count.
 */
#include <gtest/gtest.h>

#include "core/Refusal.h"
#include "orders/OrderFile.h"
#include "setup/SystemInitialization.h"
#include "support/TempDatabase.h"

namespace {

using testing_support::Rows;
using testing_support::rowsOf;

// Every test gets a fresh folder, a fresh database and a program state that allows 16 companies
// over 6 years.
class SystemInitializationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // readyMadeOrderFile resolves its path under this folder, so the order file tests write there.
    state.programFolder = folder.path();
    // 16 is the program's company count: loadSettings offers this many choices and never shows a
    // stored count above it.
    state.CompanyCount = 16;
    state.YearCount = 6;
  }

  db::Connection& connection() { return database.connection(); }
  std::string scalar(const std::string& sql) { return database.scalar(sql); }

  // A running contest: assigned and delivered orders, ranks, reports of later years.
  void playSomeContest() {
    // U2 holds both orders, and only the first has 完毕标志 '1'. The year-1 rows in 销售排名表, T利润表,
    // T综合费用明细表 and T资产负债表 are what a reset has to delete.
    connection().execute(
        "insert into 市场订单 values('1L101','P1','3','5.2','16','2','','本地','1','U2','3','5','1','','');"
        "insert into 市场订单 values('2R101','P2','2','7','14','1','','区域','2','U5','6','7','','1','');"
        "insert into 销售排名表 values('U2','1','本地','16','1','0');"
        "insert into T利润表 values('U2','1','16','6','10','5','5','1','4','0','0','4','1','3');"
        "insert into T综合费用明细表 values('U2','1','1','1','0','0','0','1','0','0','0','3');"
        "insert into T资产负债表 values('U2','1','10','0','0','0','0','0','0','0','0','0','0','0','','10','0','0')");
  }

  testing_support::TempFolder folder;
  testing_support::TempDatabase database;
  // Only a successful run changes CompanyCount and CompanyCodes. The refusal and rollback tests
  // rely on it keeping its previous value otherwise.
  state::ProgramState state;
};

// Each mode writes one year-0 balance sheet row per company. The standard opening stores the cash
// plus fixed amounts, with capital in column 16 equal to cash + 30 (20 gives 50, 12.5 gives 42.5).
// Startup mode stores only the cash, both as cash and as capital, and zeros elsewhere.
TEST_F(SystemInitializationTest, OpeningRowsOfBothModes) {
  struct Case {
    bool startup;
    std::string cash;
    std::vector<std::string> row;  // U1's year-0 row as stored
  };
  const Case cases[] = {
      {false, "20", {"U1", "0", "20", "15", "8", "6", "3", "40", "13", "0", "40", "0", "0", "1", "", "50", "11", "3"}},
      {true, "65", {"U1", "0", "65", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "65", "0", "0"}},
      {false,
       "12.5",
       {"U1", "0", "12.5", "15", "8", "6", "3", "40", "13", "0", "40", "0", "0", "1", "", "42.5", "11", "3"}},
  };
  // The cases run one after another on the same database, so each run has to replace the previous
  // case's rows rather than add to them.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cash);
    // The settings are companies, years, cash and startup mode, here 3 companies over 6 years.
    setup::runInitialization(connection(), state, {"3", "6", c.cash, c.startup});
    // The capital in the stored row must equal 股东资本 and both 股本 and 当前权益 of each company.
    const std::string capital = c.row[15];
    auto sheets = rowsOf(connection(), "select * from T资产负债表 order by 公司名称");
    // Exactly three rows means nothing was left over from the earlier case.
    ASSERT_EQ(sheets.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      auto expected = c.row;
      // Apart from the company name, every company gets the same opening row.
      expected[0] = "U" + std::to_string(i + 1);
      EXPECT_EQ(sheets[i], expected);
    }
    EXPECT_EQ(rowsOf(connection(), "select 股东资本,企业数量,经营年度 from 规则库_重要参数"),
              (Rows{{capital, "3", "6"}}));
    EXPECT_EQ(
        rowsOf(connection(), "select 公司编号,股本,当前权益 from 公司信息 where 公司编号<>'S1' order by 公司编号"),
        (Rows{{"U1", capital, capital}, {"U2", capital, capital}, {"U3", capital, capital}}));
  }
}

// Resetting over a played contest clears assignments and report years and rebuilds the companies
// for the new count. The S1 row is kept as it was, including its password.
TEST_F(SystemInitializationTest, ResetsTheRunningContestAndKeepsTheTeacher) {
  playSomeContest();
  connection().execute("update 公司信息 set 密码='secret-hash' where 公司编号='S1'");
  setup::runInitialization(connection(), state, {"8", "6", "20", false});

  EXPECT_EQ(state.CompanyCount, 8);
  EXPECT_EQ(state.YearCount, 6);
  // CompanyCodes runs U1 to U8 in numeric order.
  EXPECT_EQ(state.CompanyCodes, (std::vector<std::string>{"U1", "U2", "U3", "U4", "U5", "U6", "U7", "U8"}));

  // The orders stay, without company, delivery and due time; 完毕标志 is not touched.
  EXPECT_EQ(rowsOf(connection(), "select 订单号,选择公司,开始时间,到期时间,完毕标志 from 市场订单 order by 订单号"),
            (Rows{{"1L101", "", "", "", "1"}, {"2R101", "", "", "", ""}}));
  // The report tables are emptied entirely.
  EXPECT_EQ(scalar("select count(*) from 销售排名表"), "0");
  EXPECT_EQ(scalar("select count(*) from T利润表"), "0");
  EXPECT_EQ(scalar("select count(*) from T综合费用明细表"), "0");
  EXPECT_EQ(scalar("select count(*) from T资产负债表 where 经营年度<>'0'"), "0");
  // The old year-1 sheet is gone, and only the 8 new year-0 rows remain.
  EXPECT_EQ(scalar("select count(*) from T资产负债表"), "8");

  EXPECT_EQ(rowsOf(connection(), "select * from 公司信息 where 公司编号='S1'"),
            (Rows{{"S1", "secret-hash", "教师", "", "1", "教师管理", "", "", "", "", "", "", "", "", "", "", ""}}));
  // Sorting by length first would keep U10 after U9. With 8 companies it simply gives U1 to U8.
  auto companies = rowsOf(connection(), "select * from 公司信息 where 公司编号<>'S1' order by len(公司编号),公司编号");
  ASSERT_EQ(companies.size(), 8u);
  // Each company row repeats its code in the first two columns, starts at 广告业务 with 1 in the fifth
  // column, and carries capital 50 in the fourth and last columns.
  EXPECT_EQ(companies[7], (std::vector<std::string>{"U8", "U8", "", "50", "1", "广告业务", "", "", "", "", "", "", "",
                                                    "", "", "", "50"}));
  auto flags = rowsOf(connection(), "select * from 公司业务标志信息");
  ASSERT_EQ(flags.size(), 8u);
  // Each company's flags start as 0, 0, 1.
  EXPECT_EQ(flags[0], (std::vector<std::string>{"U1", "0", "0", "1"}));
  EXPECT_EQ(flags[7], (std::vector<std::string>{"U8", "0", "0", "1"}));
}

// Advertising rows are rebuilt from nothing, so the stray U9 row disappears. 8 companies × 6 years
// × 5 markets gives 240 rows.
TEST_F(SystemInitializationTest, AdvertisingRowsByCompanyYearAndMarket) {
  connection().execute("insert into 广告费 values('本地','3','0','0','0','0','0','U9','1')");
  setup::runInitialization(connection(), state, {"8", "6", "20", false});
  auto rows = rowsOf(connection(), "select * from 广告费");
  ASSERT_EQ(rows.size(), 240u);
  const char* markets[] = {"本地", "区域", "国内", "亚洲", "国际"};
  size_t k = 0;
  // The nesting mirrors the stored order: company, then year, then market in the fixed market
  // order.
  for (int i = 1; i <= 8; ++i)
    for (int y = 1; y <= 6; ++y)
      for (const char* m : markets) {
        std::vector<std::string> expected{m, "0", "0", "0", "0", "0", "0", "U" + std::to_string(i), std::to_string(y)};
        ASSERT_EQ(rows[k], expected) << "row " << k;
        ++k;
      }
}

// With 2 companies and 1 year the run is 25 statements. That is 5 resets, 2 balance rows, 1
// parameter update, the company delete and 2 inserts, the flag delete and 2 inserts, and the
// advertising delete followed by 2×1×5 = 10 rows.
TEST_F(SystemInitializationTest, StatementsAreTheRunsInOrder) {
  auto s = setup::initializationStatements({"2", "1", "20", false});
  ASSERT_EQ(s.size(), 5u + 2 + 1 + 1 + 2 + 1 + 2 + 1 + 10);
  // Orders are updated, not deleted, so their contents and 完毕标志 survive a reset.
  EXPECT_EQ(s[0], "UPDATE 市场订单 SET 选择公司='',开始时间='',到期时间=''");
  EXPECT_EQ(s[1], "delete from 销售排名表");
  EXPECT_EQ(s[2], "delete from T资产负债表");
  EXPECT_EQ(s[3], "delete from T利润表");
  EXPECT_EQ(s[4], "delete from T综合费用明细表");
  EXPECT_EQ(
      s[5],
      "insert into T资产负债表 values('U1','0','20','15','8','6','3','40','13','0','40','0','0','1','','50','11','3')");
  EXPECT_EQ(s[7], "update 规则库_重要参数 set 股东资本='50',企业数量='2',经营年度='1'");
  EXPECT_EQ(s[8], "delete from 公司信息 where 公司编号<>'S1'");
  EXPECT_EQ(s[10], "insert into 公司信息 values('U2','U2','','50','1','广告业务','','','','','','','','','','','50')");
  EXPECT_EQ(s[11], "delete from 公司业务标志信息");
  EXPECT_EQ(s[12], "insert into 公司业务标志信息 values('U1','0','0','1')");
  EXPECT_EQ(s[14], "delete from 广告费");
  EXPECT_EQ(s[15], "insert into 广告费 values('本地','0','0','0','0','0','0','U1','1')");
  // The last statement is U2's year-1 row for the last market, 国际.
  EXPECT_EQ(s.back(), "insert into 广告费 values('国际','0','0','0','0','0','0','U2','1')");
}

// Companies must be a whole number from 1 to 16, years a positive whole number in digits, and cash
// a plain non-negative decimal. Each case breaks one field, and every refusal must leave the
// database and the state as they were.
TEST_F(SystemInitializationTest, RefusedSettingsChangeNothing) {
  struct Case {
    setup::SizeSettings settings;
    std::string message;
  };
  const Case cases[] = {
      {{"8", "", "20", false}, "请设定经营时间"},
      {{"8", "六", "20", false}, "请设定经营时间"},
      {{"8", "0", "20", false}, "请设定经营时间"},
      {{"", "6", "20", false}, "请设定企业数量"},
      {{"abc", "6", "20", false}, "请设定企业数量"},
      {{"8x", "6", "20", false}, "请设定企业数量"},
      {{"0", "6", "20", false}, "请设定企业数量"},
      {{"17", "6", "20", false}, "请设定企业数量"},
      {{"3.5", "6", "20", false}, "请设定企业数量"},
      {{"8", "6", "", false}, "请输入正确的现金数额"},
      {{"8", "6", "20元", false}, "请输入正确的现金数额"},
      {{"8", "6", "-5", true}, "请输入正确的现金数额"},
      {{"8", "6", "2.0.1", false}, "请输入正确的现金数额"},
      {{"8", "6", "'20", false}, "请输入正确的现金数额"},
      // Too large for a number: it would be stored as capital "0".
      {{"8", "6", std::string(309, '9'), false}, "请输入正确的现金数额"},
      {{"8", "6", std::string(309, '9'), true}, "请输入正确的现金数额"},
      {{"8", "6", "1e3", false}, "请输入正确的现金数额"},
  };
  // This successful 4-company run is the baseline every refused case is compared against.
  setup::runInitialization(connection(), state, {"4", "6", "20", false});
  auto before = rowsOf(connection(), "select * from T资产负债表");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings.companies + "|" + c.settings.years + "|" + c.settings.cash);
    // checkSettings returns the message that runInitialization throws as a Refusal.
    EXPECT_EQ(setup::checkSettings(c.settings), c.message);
    try {
      setup::runInitialization(connection(), state, c.settings);
      ADD_FAILURE() << "not refused";
    } catch (const core::Refusal& e) {
      EXPECT_EQ(e.what(), c.message);
    }
    // The refused run must not touch the state or any table.
    EXPECT_EQ(state.CompanyCount, 4);
    EXPECT_EQ(rowsOf(connection(), "select * from T资产负债表"), before);
    EXPECT_EQ(scalar("select 企业数量 from 规则库_重要参数"), "4");
  }
  // Surrounding spaces are accepted, 16 is still allowed, and a decimal cash passes. An empty
  // message means the settings are accepted.
  EXPECT_EQ(setup::checkSettings({" 16 ", "6", " 20.5 ", false}), "");
}

// The run is all or nothing. Dropping 广告费 makes its final statements fail, and every earlier
// delete, update and insert must then be undone.
TEST_F(SystemInitializationTest, ADatabaseErrorUndoesTheWholeRun) {
  setup::runInitialization(connection(), state, {"4", "6", "20", false});
  playSomeContest();
  auto sheets = rowsOf(connection(), "select * from T资产负债表");
  auto companies = rowsOf(connection(), "select * from 公司信息");
  // The advertising rows come last; without their table the run fails at its end.
  connection().execute("drop table 广告费");
  EXPECT_THROW(setup::runInitialization(connection(), state, {"8", "6", "65", true}), db::Error);
  EXPECT_EQ(state.CompanyCount, 4);
  EXPECT_EQ(rowsOf(connection(), "select * from T资产负债表"), sheets);
  EXPECT_EQ(rowsOf(connection(), "select * from 公司信息"), companies);
  EXPECT_EQ(scalar("select count(*) from 销售排名表"), "1");
  EXPECT_EQ(scalar("select 选择公司 from 市场订单 where 订单号='1L101'"), "U2");
  // 股东资本 stays 50 from the earlier 20-cash run instead of 65.
  EXPECT_EQ(rowsOf(connection(), "select 股东资本,企业数量 from 规则库_重要参数"), (Rows{{"50", "4"}}));
}

TEST_F(SystemInitializationTest, LoadShowsTheStoredSize) {
  setup::runInitialization(connection(), state, {"8", "6", "65", true});
  auto loaded = setup::loadSettings(connection(), state);
  // Company choices run from 1 to the program's CompanyCount, here 16.
  ASSERT_EQ(loaded.companyChoices.size(), 16u);
  EXPECT_EQ(loaded.companyChoices.front(), "1");
  EXPECT_EQ(loaded.companyChoices.back(), "16");
  EXPECT_EQ(loaded.companies, "8");
  EXPECT_EQ(loaded.years, "6");
  EXPECT_TRUE(loaded.startupMode);
  // The cash and the startup flag are read from U1's stored year-0 row.
  EXPECT_EQ(loaded.cash, "65");

  setup::runInitialization(connection(), state, {"8", "6", "25", false});
  loaded = setup::loadSettings(connection(), state);
  EXPECT_FALSE(loaded.startupMode);
  EXPECT_EQ(loaded.cash, "25");
  // The year is text: a row of a year written as a decimal is simply another year (a server
  // compares it as text too, rather than failing to convert it).
  connection().execute(
      "insert into T资产负债表(公司名称,经营年度,现金) values('U1','1.5','99');"
      "insert into T资产负债表(公司名称,经营年度,现金) values('U1','00','98')");
  // The years '1.5' and '00' differ from '0' as text, so U1's year-0 cash of 25 is still the one
  // shown.
  EXPECT_EQ(setup::loadSettings(connection(), state).cash, "25");

  // A stored count above the program's is shown as the program's.
  state.CompanyCount = 5;
  // The shown count is the smaller of the stored 8 and the program's 5.
  EXPECT_EQ(setup::loadSettings(connection(), state).companies, "5");

  // Without U1's opening row: the standard cash, startup mode off.
  connection().execute("delete from T资产负债表 where 公司名称='U1'");
  loaded = setup::loadSettings(connection(), state);
  EXPECT_FALSE(loaded.startupMode);
  // Without U1's year-0 row, loadSettings falls back to cash 20 with startup mode off, and
  // openingFunds is empty.
  EXPECT_EQ(loaded.cash, "20");
  EXPECT_FALSE(setup::openingFunds(connection()).has_value());
}

TEST_F(SystemInitializationTest, ReadyMadeOrderFile) {
  const std::pair<int, bool> offers[] = {{1, false}, {3, false}, {5, false}, {6, true},
                                         {16, true}, {24, true}, {25, false}};
  // The ready-made import is offered only for counts from 6 to 24.
  for (auto [n, offered] : offers) EXPECT_EQ(setup::offersOrderImport(n), offered) << n;
  EXPECT_EQ(setup::importQuestion(8), "导入8组市场预测及订单吗？");

  setup::runInitialization(connection(), state, {"8", "6", "20", false});
  // The file lives under orders in the program folder, and its name includes the group count.
  EXPECT_EQ(setup::readyMadeOrderFile(state), folder.path() / "orders" / "9年_8组_市场订单.csv");

  // A missing file changes nothing and names itself in the message.
  connection().execute("insert into 市场预测 values('1','L','P1','20','5')");
  // The file does not exist yet, so the import throws and 市场预测 keeps its one row.
  EXPECT_ANY_THROW(setup::importReadyMadeOrders(connection(), state));
  EXPECT_EQ(scalar("select count(*) from 市场预测"), "1");
  // importFailure puts the path and the reason on separate lines.
  EXPECT_EQ(setup::importFailure("/x/orders/9年_8组_市场订单.csv", "无法打开"),
            "导入订单文件失败: /x/orders/9年_8组_市场订单.csv\n无法打开");

  // A file written from another database replaces forecast and orders.
  testing_support::TempDatabase source;
  source.connection().execute(
      "insert into 市场预测 values('1','L','P1','30','5.1');insert into 市场预测 values('2','R','P2','12','7');"
      "insert into 市场订单 values('1L101','P1','3','5.2','16','2','','本地','1','','','','','','')");
  std::filesystem::create_directories(folder.path() / "orders");
  // The file is written for 8 groups from another database, at the path the import will read.
  orders::writeOrderFile(source.connection(), setup::readyMadeOrderFile(state), 8, true);
  // The import replaces the target's forecast row and loads the order from the file.
  setup::importReadyMadeOrders(connection(), state);
  EXPECT_EQ(rowsOf(connection(), "select * from 市场预测 order by 年度"),
            (Rows{{"1", "L", "P1", "30", "5.1"}, {"2", "R", "P2", "12", "7"}}));
  EXPECT_EQ(scalar("select 订单号 from 市场订单"), "1L101");
}

}  // namespace
