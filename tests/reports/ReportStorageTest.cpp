/*
 * Tests the database side of reports: loading stored rows into the grids, the automatic fill from
 * orders and advertising, the three save functions, equity carry-forward, deleting a year, and the
 * lock check. The fixture gives each test a freshly initialized ReportSet. Stored rows are made of
 * generated texts from named(), so each loaded cell shows which table column it came from. Loading
 * reads the declared year into this year's and the closing columns, and the year before into last
 * year's and the opening columns. Loading and carry-forward are checked to ignore other companies
 * and other years.
 */
#include <gtest/gtest.h>

#include "ReportsFixture.h"
#include "reports/ReportDeclaration.h"
#include "reports/ReportStorage.h"

namespace {

using reports_testing::ReportsFixture;
using reports_testing::Rows;
using reports_testing::rowsOf;

// The sixteen stored lines of one balance-sheet side pair, in table column order.
std::vector<std::string> balanceColumnTexts(const core::TextGrid& g, int assetColumn, int liabilityColumn) {
  std::vector<std::string> out;
  for (int c : {assetColumn, liabilityColumn})
    for (int r : reports::kStoredBalanceRows) out.push_back(g.text(r, c));
  return out;
}

// Rows firstRow to lastRow, both included.
std::vector<std::string> columnTexts(const core::TextGrid& g, int column, int firstRow, int lastRow) {
  std::vector<std::string> out;
  for (int r = firstRow; r <= lastRow; ++r) out.push_back(g.text(r, column));
  return out;
}

class ReportStorageTest : public ReportsFixture {
 protected:
  reports::ReportSet set;
  void SetUp() override { reports::initializeAll(set); }
};

TEST_F(ReportStorageTest, LoadingPlacesEveryStoredColumn) {
  storeRow("T综合费用明细表", "U1", "2", named("e", 10));
  storeRow("T利润表", "U1", "2", named("p", 12));
  storeRow("T利润表", "U1", "1", named("q", 12));
  storeRow("T资产负债表", "U1", "2", named("c", 16));
  storeRow("T资产负债表", "U1", "1", named("o", 16));
  // Another company's and another year's rows are not read.
  storeRow("T利润表", "U2", "2", named("x", 12));
  storeRow("T资产负债表", "U1", "0", named("z", 16));

  reports::各表数据装载(connection(), set, "U1", "2");
  EXPECT_EQ(columnTexts(set.Grid1, 1, 1, 10), named("e", 10));
  EXPECT_EQ(columnTexts(set.Grid2, 2, 1, 12), named("p", 12));
  EXPECT_EQ(columnTexts(set.Grid2, 1, 1, 12), named("q", 12));
  EXPECT_EQ(balanceColumnTexts(set.Grid3, 2, 5), named("c", 16));
  EXPECT_EQ(balanceColumnTexts(set.Grid3, 1, 4), named("o", 16));
  // Section rows and totals are not stored and stay as they were.
  for (int r : {1, 7, 8, 12, 13})
    for (int c : {1, 2, 4, 5}) EXPECT_EQ(set.Grid3.text(r, c), "") << r << "," << c;
}

// Two rows for one company and year count as none, so those cells load empty. A single row is used
// even if a figure is NULL.
TEST_F(ReportStorageTest, AStoredRowIsUsedOnlyWhenExactlyOneComesBack) {
  storeRow("T综合费用明细表", "U1", "2", named("e", 10));
  storeRow("T综合费用明细表", "U1", "2", named("f", 10));
  storeRow("T利润表", "U1", "2", named("p", 12));
  storeRow("T资产负债表", "U1", "1", named("o", 16));
  storeRow("T资产负债表", "U1", "1", named("n", 16));
  // A NULL figure loads as the empty text.
  connection().execute("update T利润表 set 折旧=NULL where 公司名称='U1'");

  reports::各表数据装载(connection(), set, "U1", "2");
  EXPECT_EQ(columnTexts(set.Grid1, 1, 1, 10), std::vector<std::string>(10, ""));
  auto expected = named("p", 12);
  // Index 5 is row 6 of the profit statement, whose figure was set to NULL.
  expected[5] = "";
  EXPECT_EQ(columnTexts(set.Grid2, 2, 1, 12), expected);
  EXPECT_EQ(balanceColumnTexts(set.Grid3, 1, 4), std::vector<std::string>(16, ""));
}

TEST_F(ReportStorageTest, YearOneReadsTheOpeningSheetAsThePreviousYear) {
  storeRow("T资产负债表", "U1", "0",
           {"20", "15", "8", "6", "3", "40", "13", "0", "40", "0", "0", "1", "", "50", "11", "3"});
  reports::ReportDeclaration declaration("1");
  declaration.chooseCompany(connection(), "U1");
  const auto& g = declaration.set.Grid3;
  EXPECT_EQ(balanceColumnTexts(g, 1, 4), (std::vector<std::string>{"20", "15", "8", "6", "3", "40", "13", "0", "40",
                                                                   "0", "0", "1", "", "50", "11", "3"}));
  // The opening side is summed once loaded: 20 + 15 + 8 + 6 + 3 = 52 and 40 + 13 + 0 = 53 give
  // 105. On the other side, 40 + 0 + 0 + 1 + empty = 41 and 50 + 11 + 3 = 64 also give 105.
  EXPECT_EQ((std::vector<std::string>{g.text(7, 1), g.text(12, 1), g.text(13, 1), g.text(7, 4), g.text(12, 4),
                                      g.text(13, 4)}),
            (std::vector<std::string>{"52", "53", "105", "41", "64", "105"}));
  // Closing retained profit = opening retained 11 + opening net profit 3.
  EXPECT_EQ(g.text(10, 5), "14");
  // No year-0 profit statement exists.
  EXPECT_EQ(columnTexts(declaration.set.Grid2, 1, 1, 12), std::vector<std::string>(12, ""));
}

TEST_F(ReportStorageTest, AYearWithoutStoredReportsGivesZeroInEveryDerivedCell) {
  // U2's year-2 row becomes year 3's opening side. Its texts have no leading number, so every
  // opening total still reads 0.
  storeRow("T资产负债表", "U2", "2", named("o", 16));
  reports::ReportDeclaration declaration("3");
  declaration.chooseCompany(connection(), "U2");
  const auto& s = declaration.set;
  EXPECT_EQ(s.Grid1.text(10, 1), "0");
  for (int r : {3, 4, 5, 7, 10, 12}) EXPECT_EQ(s.Grid2.text(r, 2), "0") << r;
  for (int r : {5, 10, 11}) EXPECT_EQ(s.Grid3.text(r, 5), "0") << r;
  for (int c : {1, 2, 4, 5})
    for (int r : {7, 12, 13}) EXPECT_EQ(s.Grid3.text(r, c), "0") << r << "," << c;
  for (int r : {1, 2, 3, 4, 6, 8, 9}) EXPECT_EQ(s.Grid3.text(r, 5), "") << r;
  for (int r : {1, 8}) EXPECT_EQ(s.Grid3.text(r, 1), "");
  EXPECT_EQ(declaration.title(), "U2公司第3年财务报表申报");
}

TEST_F(ReportStorageTest, AutomaticFill) {
  struct Order {
    std::string product, quantity, total, company, year;
  };
  struct Advert {
    std::string market, p1, p2, p3, p4, iso9000, iso14000, company, year;
  };
  struct Case {
    std::string name;
    std::vector<Order> orders;
    std::vector<Advert> adverts;
    std::string advertising, sales, cost;
  };
  const Case cases[] = {
      {"3 P3 and 2 P1",
       {{"P3", "3", "30", "U1", "2"}, {"P1", "2", "11", "U1", "2"}},
       {{"本地", "1", "2", "0", "0", "5", "5", "U1", "2"}, {"区域", "0", "0", "3.5", "1", "0", "0", "U1", "2"}},
       "7.5",
       "41",
       "16"},
      {"an unknown product adds sales only",
       {{"P5", "10", "50", "U1", "2"}, {"P4", "1", "8", "U1", "2"}},
       {},
       "0",
       "58",
       "5"},
      {"other companies' and other years' orders and advertising are not counted",
       {{"P2", "1", "7", "U2", "2"}, {"P2", "1", "9", "U1", "1"}, {"P2", "2", "12", "U1", "2"}},
       {{"本地", "9", "9", "9", "9", "0", "0", "U2", "2"}, {"本地", "9", "9", "9", "9", "0", "0", "U1", "1"}},
       "0",
       "12",
       "6"},
      {"nothing taken and no advertising", {}, {}, "0", "0", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both tables are emptied so that each case counts only its own orders and advertising.
    connection().execute("delete from 市场订单; delete from 广告费");
    int number = 0;
    for (const auto& o : c.orders)
      connection().execute("insert into 市场订单 values(" + db::quote("N" + std::to_string(++number)) + "," +
                           db::quote(o.product) + "," + o.quantity + ",'5'," + o.total + ",'1','','本地'," +
                           db::quote(o.year) + "," + db::quote(o.company) + ",'','','','','')");
    for (const auto& a : c.adverts)
      connection().execute("insert into 广告费 values(" + db::quote(a.market) + "," + a.p1 + "," + a.p2 + "," + a.p3 +
                           "," + a.p4 + "," + db::quote(a.iso9000) + "," + db::quote(a.iso14000) + "," +
                           db::quote(a.company) + "," + db::quote(a.year) + ")");
    reports::initializeAll(set);
    // Placeholder texts show that the fill writes only four cells.
    for (int r = 1; r <= 9; ++r) set.Grid1.setText(r, 1, "k" + std::to_string(r));
    for (int r = 1; r <= 12; ++r) set.Grid2.setText(r, 2, "m" + std::to_string(r));
    set.Grid2.setText(1, 1, "prev");

    reports::各表数据自动装载(connection(), set, "U1", "2");
    // The first expense cell is always set to 4. Advertising adds only the four product figures,
    // so 1 + 2 + 3.5 + 1 = 7.5, and the two ISO columns are left out.
    EXPECT_EQ(set.Grid1.text(1, 1), "4");
    EXPECT_EQ(set.Grid1.text(2, 1), c.advertising);
    EXPECT_EQ(set.Grid2.text(1, 2), c.sales);
    // Direct cost comes from each product's quantity. An unknown product such as P5 adds its 50 of
    // sales and nothing to cost.
    EXPECT_EQ(set.Grid2.text(2, 2), c.cost);
    // Every other cell is left as it was.
    for (int r = 3; r <= 9; ++r) EXPECT_EQ(set.Grid1.text(r, 1), "k" + std::to_string(r));
    for (int r = 3; r <= 12; ++r) EXPECT_EQ(set.Grid2.text(r, 2), "m" + std::to_string(r));
    EXPECT_EQ(set.Grid2.text(1, 1), "prev");
  }
}

TEST_F(ReportStorageTest, SavesWriteTheCellsByColumnPosition) {
  for (int r = 1; r <= 10; ++r) set.Grid1.setText(r, 1, "e" + std::to_string(r));
  for (int r = 1; r <= 12; ++r) set.Grid2.setText(r, 2, "p" + std::to_string(r));
  for (int r = 1; r < 14; ++r)
    for (int c : {1, 2, 4, 5}) set.Grid3.setText(r, c, std::to_string(r) + "/" + std::to_string(c));
  // A quote in a cell is stored exactly as typed.
  set.Grid3.setText(2, 2, "it's");
  reports::保存综合费用表(connection(), "U1", "2", set);
  reports::保存利润表(connection(), "U1", "2", set);
  reports::保存资产负债表(connection(), "U1", "2", set);

  // Each stored row begins with the company code and the year, followed by the figures in grid
  // order.
  auto with = [](std::vector<std::string> figures) {
    figures.insert(figures.begin(), {"U1", "2"});
    return Rows{figures};
  };
  EXPECT_EQ(rowsOf(connection(), "select * from T综合费用明细表"), with(named("e", 10)));
  EXPECT_EQ(rowsOf(connection(), "select * from T利润表"), with(named("p", 12)));
  EXPECT_EQ(rowsOf(connection(), "select * from T资产负债表"),
            with({"it's", "3/2", "4/2", "5/2", "6/2", "9/2", "10/2", "11/2", "2/5", "3/5", "4/5", "5/5", "6/5", "9/5",
                  "10/5", "11/5"}));
  EXPECT_EQ(rowsOf(connection(), "select 现金,股东资本,利润留存,年度净利 from T资产负债表"),
            (Rows{{"it's", "9/5", "10/5", "11/5"}}));
}

TEST_F(ReportStorageTest, EquityCarryForward) {
  addCompany("U1", "50");
  addCompany("U2", "60");
  // The year-2 row gives 50 + 7.5 (the leading number of "7.5abc") + (−2) = 55.5. The year-1 row
  // is not used.
  storeRow("T资产负债表", "U1", "2", {"", "", "", "", "", "", "", "", "", "", "", "", "", "50", "7.5abc", "-2"});
  storeRow("T资产负债表", "U1", "1", {"", "", "", "", "", "", "", "", "", "", "", "", "", "1", "1", "1"});
  reports::权益结转(connection(), "U1", "2");
  EXPECT_EQ(equity("U1"), "55.5");
  EXPECT_EQ(equity("U2"), "60");
  // Without a stored sheet of the year the equity stays.
  reports::权益结转(connection(), "U1", "5");
  EXPECT_EQ(equity("U1"), "55.5");
}

TEST_F(ReportStorageTest, AQuoteInACodeCannotWidenAStatement) {
  addCompany("U1", "50");
  storeRow("T利润表", "U1", "2", named("p", 12));
  storeRow("T资产负债表", "U1", "2", named("c", 16));
  // The quote is passed as part of the value, so these calls match no company or year and change
  // nothing.
  const std::string hostile = "U1' or '1'='1";
  reports::deleteYearReports(connection(), hostile, "2");
  reports::deleteYearReports(connection(), "U1", hostile);
  reports::权益结转(connection(), hostile, "2");
  EXPECT_EQ(database.scalar("select count(*) from T利润表"), "1");
  EXPECT_EQ(database.scalar("select count(*) from T资产负债表"), "1");
  EXPECT_EQ(equity("U1"), "50");
  // Every company is flagged. A company code that contains a quote still matches no row, so that
  // call reports unlocked.
  connection().execute("update 公司业务标志信息 set 财务标志='1'");
  setCurrentYear("1");
  EXPECT_TRUE(reports::reportsLocked(connection(), "U1", "1"));
  EXPECT_FALSE(reports::reportsLocked(connection(), "U2' or 财务标志='1", "1"));
}

TEST_F(ReportStorageTest, LockOnTheFlagAndOnAYearThatIsNotCurrent) {
  struct Case {
    std::string name, flagU1, flagU2, currentYear, year;
    bool locked;
  };
  // Locking happens on flag "1", even with trailing blanks. A leading blank, a decimal or an empty
  // flag does not lock. Any year other than the current one locks, and years are compared as
  // numbers, so " 2" matches "2.0".
  const Case cases[] = {
      {"open", "0", "0", "2", "2", false},
      {"submitted", "1", "0", "2", "2", true},
      {"another company submitted", "0", "1", "2", "2", false},
      {"empty flag", "", "0", "2", "2", false},
      {"flag with a trailing blank, as a server compares", "1 ", "0", "2", "2", true},
      {"flag with a leading blank", " 1", "0", "2", "2", false},
      {"flag written as a decimal", "1.0", "0", "2", "2", false},
      {"earlier year", "0", "0", "3", "2", true},
      {"later year", "0", "0", "1", "2", true},
      {"years compared as numbers", "0", "0", " 2", "2.0", false},
  };
  // Both companies start with the default equity. Only their flags and the current year change
  // between cases.
  addCompany("U1");
  addCompany("U2");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    connection().execute("update 公司业务标志信息 set 财务标志=" + db::quote(c.flagU1) + " where 公司名称='U1'");
    connection().execute("update 公司业务标志信息 set 财务标志=" + db::quote(c.flagU2) + " where 公司名称='U2'");
    setCurrentYear(c.currentYear);
    EXPECT_EQ(reports::reportsLocked(connection(), "U1", c.year), c.locked);
  }
}

}  // namespace
