/*
 * Tests the order views used during scoring: the year choice, the statistics grid of advertising
 * and orders per company, market and product, the order list of one company under each filter, and
 * small text helpers. The fixture stores raw rows in 市场订单, 广告费 and 违约情况, in table column order,
 * and the views are read back cell by cell. The statistics grid uses four rows per company:
 * advertising, 总额, 数量 and a narrow separator. Each market gets four product columns followed by a
 * separator column, with the total in column 28.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Codes.h"
#include "db/Quote.h"
#include "scoring/OrderViews.h"
#include "support/TempDatabase.h"

namespace {

using scoring::OrderFilter;

class OrderViewsTest : public ::testing::Test {
 protected:
  db::Connection& connection() { return database.connection(); }
  // Quotes each value and joins them with commas; the values must follow the table's column order.
  void insert(const std::string& table, const std::vector<std::string>& values) {
    std::string list;
    for (const auto& v : values) list += (list.empty() ? "" : ",") + db::quote(v);
    connection().execute("insert into " + table + " values(" + list + ")");
  }
  // 订单号, 产品, 数量, 单价, 总额, 账期, 条件1, 市场, 年度, 选择公司, 开始时间, 到期时间, 完毕标志, 条件2, 条件3
  void order(const std::string& number, const std::string& product, const std::string& quantity,
             const std::string& total, const std::string& market, const std::string& year, const std::string& company,
             const std::string& start = "", const std::string& term = "2", const std::string& condition1 = "",
             const std::string& collected = "", const std::string& iso9000 = "", const std::string& iso14000 = "") {
    // The unit price is always 5.5 and 到期时间 is stored empty; collected fills 完毕标志, and the two ISO
    // flags fill 条件2 and 条件3.
    insert("市场订单", {number, product, quantity, "5.5", total, term, condition1, market, year, company, start, "",
                        collected, iso9000, iso14000});
  }
  // A 广告费 row is the market, then its amounts, then company and year.
  void advertising(const std::string& company, const std::string& year, const std::string& market,
                   std::vector<std::string> amounts) {
    std::vector<std::string> values{market};
    values.insert(values.end(), amounts.begin(), amounts.end());
    values.push_back(company);
    values.push_back(year);
    insert("广告费", values);
  }
  testing_support::TempDatabase database;
};

// The current year text picks the index into the year list; anything outside 1 to 6 or not a
// number falls back to index 0. For example, "6" gives 5 and "7" gives 0.
TEST_F(OrderViewsTest, YearChoiceFallsBackToYearOne) {
  EXPECT_EQ(scoring::viewOrderYears(3), (std::vector<std::string>{"第1年", "第2年", "第3年"}));
  const std::vector<std::pair<std::string, int>> cases{{"2", 1}, {"6", 5}, {"7", 0}, {"0", 0}, {"", 0}, {"x", 0}};
  for (const auto& [current, index] : cases) EXPECT_EQ(scoring::viewOrderYearIndex(current, 6), index) << current;
}

TEST_F(OrderViewsTest, StatisticsGridFiguresTotalsAndLook) {
  // The first four amounts are the products P1 to P4; later amounts, such as the 5 in 国际, are not
  // added into the advertising total.
  advertising("U1", "2", "本地", {"3", "0", "0", "1", "0", "0"});
  advertising("U1", "2", "国际", {"0", "2", "0", "0", "5", "0"});
  advertising("U2", "2", "区域", {"0", "0", "0", "0", "0", "0"});
  advertising("U1", "3", "本地", {"9", "9", "9", "9", "0", "0"});  // another year
  // U1's two 本地 P1 orders add to 总额 25 and 数量 5.
  order("2-1", "P1", "2", "10", "本地", "2", "U1");
  order("2-2", "P1", "3", "15", "本地", "2", "U1");
  order("2-3", "P2", "4", "20", "国际", "2", "U1");
  order("2-4", "P4", "1", "7", "亚洲", "2", "U2");
  // An order with no company appears under no company.
  order("2-5", "P4", "1", "7", "亚洲", "2", "");
  auto grid = scoring::buildViewOrderGrid(connection(), core::companyCodes(3), "2");
  // There are two heading rows, then four rows for each of the three companies.
  ASSERT_EQ(grid.rows(), 2 + 4 * 3);
  ASSERT_EQ(grid.columns(), 29);
  // Headings: market names over their four products, merged.
  EXPECT_EQ(grid.text(0, 3), "本地");
  EXPECT_EQ(grid.cell(0, 3).columnSpan, 4);
  EXPECT_EQ(grid.text(0, 23), "国际");
  EXPECT_EQ(grid.text(1, 26), "P4");
  EXPECT_EQ(grid.cell(0, 28).rowSpan, 2);
  EXPECT_EQ(grid.text(1, 28), "合计");
  EXPECT_TRUE(grid.cell(0, 5).bold);

  struct Case {
    int row, column;
    std::string text;
  };
  const std::vector<Case> cases{
      {2, 0, "U1"}, {3, 1, "总额"}, {4, 1, "数量"}, {2, 3, "3"},  {2, 6, "1"}, {3, 3, "25"}, {4, 3, "5"},  // 本地 P1
      {2, 4, ""},   {3, 4, ""},     {4, 4, ""},                    // nothing in 本地 P2: empty, not 0
      {2, 24, "2"}, {3, 24, "20"},  {4, 24, "4"},                  // 国际 P2
      {2, 28, "6"}, {3, 28, "45"},  {4, 28, "9"},                  // totals, certifications not counted
      {6, 28, ""},  {7, 21, "7"},   {8, 21, "1"},   {7, 28, "7"},  // U2: zero advertising is empty
      {10, 28, ""}, {11, 28, ""},   {12, 28, ""},                  // U3 has nothing
  };
  for (const auto& c : cases) EXPECT_EQ(grid.text(c.row, c.column), c.text) << c.row << "," << c.column;

  // The 总额 row is red.
  EXPECT_EQ(grid.cell(3, 10).foreground, scoring::kRed);
  EXPECT_FALSE(grid.cell(2, 10).foreground.has_value());
  // Background alternates by company: odd companies have none, even ones are grey, and separator
  // rows and columns are blue.
  EXPECT_FALSE(grid.cell(2, 10).background.has_value());              // U1 odd
  EXPECT_EQ(grid.cell(6, 10).background, scoring::kEvenCompanyGrey);  // U2 even
  EXPECT_EQ(grid.cell(8, 28).background, scoring::kEvenCompanyGrey);
  EXPECT_EQ(grid.cell(9, 10).background, scoring::kSeparatorBlue);  // separator row
  EXPECT_EQ(grid.cell(6, 12).background, scoring::kSeparatorBlue);  // separator column
  EXPECT_LT(grid.rowHeights[5], 100);
  EXPECT_LT(grid.columnWidths[7], 100);
  EXPECT_EQ(grid.columnWidths[28], 800);

  // clickedCompany gives the company of the block only for a figure cell with text; empty cells,
  // the code column and headings give "".
  EXPECT_EQ(scoring::clickedCompany(grid, 3, 3), "U1");
  EXPECT_EQ(scoring::clickedCompany(grid, 7, 28), "U2");
  EXPECT_EQ(scoring::clickedCompany(grid, 3, 4), "");  // empty cell
  EXPECT_EQ(scoring::clickedCompany(grid, 2, 0), "");  // company code
  EXPECT_EQ(scoring::clickedCompany(grid, 1, 3), "");  // heading
}

TEST_F(OrderViewsTest, CompanyOrderListColumnsAndTotals) {
  // Start 6 with a term of 2 is due at quarter 8, which is 第2年4季度; collected "1" shows √, and
  // "3季度" shows as "3Q".
  order("2-7", "P2", "3", "30", "区域", "2", "U3", "6", "2", "3季度", "1", "1", "");
  order("2-8", "P1", "2", "20", "国内", "2", "U3", "", "1", "", "", "1", "1");
  order("2-9", "P1", "1", "12", "本地", "2", "U3", "", "0", "1-2季度");
  order("2-10", "P1", "1", "12", "本地", "2", "U4");
  // 违约情况 rows are order number, company, market and year; an order both taken and defaulted by U3
  // is listed once.
  insert("违约情况", {"2-9", "U3", "本地", "2"});  // also taken by U3: listed once
  auto list = scoring::LoadCompanyOrders(connection(), "U3", "2", OrderFilter::All);
  ASSERT_EQ(list.rows(), 5);
  EXPECT_EQ(list.text(0, 10), "应收账款已兑现");
  // Orders are listed by product, then by market, so 2-9 (本地 P1) comes before 2-8 (国内 P1), which
  // comes before 2-7 (P2). The last row sums quantity 6 and total 62.
  const std::vector<std::vector<std::string>> expected{
      {"1", "2-9", "本地", "P1", "1", "5.5", "12", "0", "1-2Q", "", "×", "", ""},
      {"2", "2-8", "国内", "P1", "2", "5.5", "20", "1", "1-4Q", "", "×", "1", "1"},
      {"3", "2-7", "区域", "P2", "3", "5.5", "30", "2", "3Q", "第2年4季度", "√", "1", ""},
      {"合计", "", "", "", "6", "", "62", "", "", "", "", "", ""},
  };
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 13; ++c) EXPECT_EQ(list.text(r + 1, c), expected[r][c]) << r + 1 << "," << c;
  // The total of an uncollected order is red.
  EXPECT_EQ(list.cell(1, 6).foreground, scoring::kRed);  // not collected
  EXPECT_FALSE(list.cell(3, 6).foreground.has_value());  // collected
  EXPECT_EQ(list.columnWidths[10], 1500);

  // orderDetails reads row 2, order 2-8, whose ISO flags of "1" come back as the certificate
  // names.
  auto details = scoring::orderDetails(list, 2);
  EXPECT_EQ(details.订单号, "2-8");
  EXPECT_EQ(details.交货期, "1-4Q");
  EXPECT_EQ(details.iso9000, "ISO9000");
  EXPECT_EQ(details.iso14000, "ISO14000");
  EXPECT_EQ(scoring::orderDetails(list, 3).iso14000, "");
}

// Order 1 has a start time and counts as delivered; order 2 has none and counts as undelivered.
// Order 3 belongs to U5, yet U3's default on it lists it under Defaulted and All.
TEST_F(OrderViewsTest, FiltersChooseTheirOrders) {
  order("1", "P1", "1", "10", "本地", "2", "U3", "5");
  order("2", "P1", "1", "10", "本地", "2", "U3");
  order("3", "P1", "1", "10", "本地", "2", "U5");  // taken over by U5 after U3 defaulted
  insert("违约情况", {"3", "U3", "本地", "2"});
  auto numbers = [&](OrderFilter filter) {
    auto list = scoring::LoadCompanyOrders(connection(), "U3", "2", filter);
    std::vector<std::string> out;
    // Skips the heading row and the totals row.
    for (int r = 1; r + 1 < list.rows(); ++r) out.push_back(list.text(r, 1));
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(numbers(OrderFilter::Undelivered), (std::vector<std::string>{"2"}));
  EXPECT_EQ(numbers(OrderFilter::Delivered), (std::vector<std::string>{"1"}));
  EXPECT_EQ(numbers(OrderFilter::Defaulted), (std::vector<std::string>{"3"}));
  EXPECT_EQ(numbers(OrderFilter::All), (std::vector<std::string>{"1", "2", "3"}));
}

// 开始时间 and 账期 come from the companies' programs: each reads as its leading number, and a
// text that is no number lists the order all the same, on every engine.
TEST_F(OrderViewsTest, DueTimeReadsTheCompanysTextsAsTheirLeadingNumbers) {
  // The due quarter is start + term counted from 第1年1季度, each read as its leading number with
  // non-numbers as 0. For example, 12 + 2 = 14 gives year (14 − 1) / 4 + 1 = 4 and quarter (14 −
  // 1) % 4 + 1 = 2. An empty start gives no due time.
  struct Case {
    const char* start;
    const char* term;
    const char* due;
  } cases[] = {
      {"12abc", "2", "第4年2季度"}, {" 5", "1", "第2年2季度"},  {"6", "2季", "第2年4季度"},
      {"x", "3", "第1年3季度"},     {"5.5", "1", "第2年2季度"}, {"", "2", ""},
  };
  int number = 0;
  for (const auto& c : cases)
    order("9-" + std::to_string(++number), "P1", "1", "10", "本地", "2", "U3", c.start, c.term);
  auto list = scoring::LoadCompanyOrders(connection(), "U3", "2", OrderFilter::All);
  // Every order is listed even when its texts are not numbers, plus the heading and the totals
  // row.
  ASSERT_EQ(list.rows(), int(std::size(cases)) + 2);
  // Same product and market: listed by order number.
  for (int r = 1; r <= int(std::size(cases)); ++r) {
    const auto& c = cases[r - 1];
    EXPECT_EQ(list.text(r, 1), "9-" + std::to_string(r));
    EXPECT_EQ(list.text(r, 9), c.due) << c.start << " + " << c.term;
  }
}

// With no orders, the list keeps its heading and a totals row labelled 合计 with no figures.
TEST_F(OrderViewsTest, EmptyListShowsOnlyTheTotalsLabel) {
  auto list = scoring::LoadCompanyOrders(connection(), "U1", "1", OrderFilter::All);
  ASSERT_EQ(list.rows(), 2);
  for (int c = 0; c < 13; ++c) EXPECT_EQ(list.text(1, c), c == 0 ? "合计" : "") << c;
}

TEST(OrderViewTexts, DeliveryQuartersAndPenalty) {
  // An empty condition means the whole year, 1-4Q; 季度 becomes Q, and a bare number gets Q
  // appended.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"", "1-4Q"}, {"3季度", "3Q"}, {"1-2季度", "1-2Q"}, {"3", "3Q"}, {"1-3季度", "1-3Q"}};
  for (const auto& [condition, shown] : cases) EXPECT_EQ(scoring::deliveryQuarters(condition), shown) << condition;
  EXPECT_EQ(scoring::penaltyText(), "B 交货时扣除该张订单总额的20%（取整）作为违约金");
  EXPECT_EQ(scoring::filterCaption(OrderFilter::All), std::string("全部订单"));
}

}  // namespace
