/*
 * Tests the annual results grid that 权益展示 fills from balance sheets, saved scores and market
 * orders, and the market leader lookup 市场老大计算 that supplies the market rows. Each test stores rows
 * through the ScoringData helpers, builds a fresh grid with show(), and reads cells back by row
 * and column. Rows 1 to 6 hold the companies U1 to U6, rows 7 to 11 the five markets, and the last
 * column holds the saved total.
 */
#include <gtest/gtest.h>

#include "ScoringFixture.h"
#include "scoring/AnnualResults.h"

using namespace scoring;

namespace {

class AnnualResultsTest : public ::testing::Test, public scoring_test::ScoringData {
 protected:
  // Sizes an empty grid with resultsGrid, then lets 权益展示 fill it from the database, so every call
  // reflects what the test has stored so far.
  core::TextGrid show(int companies = 6, int years = 6, int currentYear = 3) {
    core::TextGrid grid = resultsGrid(companies, years);
    权益展示(connection(), grid, companies, years, currentYear);
    return grid;
  }
  // Gathers every column of one row so a whole row can be compared in one assertion.
  static std::vector<std::string> row(const core::TextGrid& grid, int r) {
    std::vector<std::string> out;
    for (int c = 0; c < grid.columns(); ++c) out.push_back(grid.text(r, c));
    return out;
  }
};

}  // namespace

TEST_F(AnnualResultsTest, SixCompaniesSixYearsCurrentYearThree) {
  // Every year from 1 to 5 has a 本地 order taken by U2, so the blanks in years 4 to 5 of the 本地 row
  // come from the current year of 3, not from missing orders.
  for (int year = 1; year <= 5; ++year) order("o" + std::to_string(year), "本地", year, "U2", "10");
  core::TextGrid grid = show();
  // 12 rows are the header, six companies and five markets; 9 columns are the label, 起始年, six
  // years and 总分.
  ASSERT_EQ(grid.rows(), 12);
  ASSERT_EQ(grid.columns(), 9);
  EXPECT_EQ(grid.fixedRows, 1);
  EXPECT_EQ(grid.fixedColumns, 0);
  EXPECT_EQ(row(grid, 0),
            (std::vector<std::string>{"", "起始年", "第1年", "第2年", "第3年", "第4年", "第5年", "第6年", "总分"}));
  const char* labels[] = {"U1", "U2", "U3", "U4", "U5", "U6", "本地", "区域", "国内", "亚洲", "国际"};
  for (int r = 1; r < 12; ++r) EXPECT_EQ(grid.text(r, 0), labels[r - 1]);
  // Leaders for 第1年 to 第3年 only; no leader ever in the opening year or the total column.
  EXPECT_EQ(row(grid, 7), (std::vector<std::string>{"本地", "", "U2", "U2", "U2", "", "", "", ""}));
  // The total cell of each company row is painted red.
  for (int r = 1; r <= 6; ++r) EXPECT_EQ(grid.cell(r, 8).foreground, (core::Rgb{255, 0, 0}));
}

TEST_F(AnnualResultsTest, EquityOfEachStoredYear) {
  // Equity of a year is capital + retained + net, each read as its leading number. For example,
  // year 2 is 50 + 6 + 7.5 = 63.5, and "12abc" with "" and "x" gives 12. The final equity is the
  // last year that shows a figure, or "0" when none does.
  struct Case {
    const char* name;
    std::vector<std::vector<std::string>> sheets;  // year, capital, retained, net
    std::vector<std::string> columns;              // 起始年 to 第6年
    std::string finalEquity;
  } cases[] = {
      {"years 0 to 2",
       {{"0", "50", "10", "0"}, {"1", "50", "10", "-4"}, {"2", "50", "6", "7.5"}},
       {"60", "56", "63.5", "", "", "", ""},
       "63.5"},
      {"text after the digits", {{"0", "12abc", "", "x"}}, {"12", "", "", "", "", "", ""}, "12"},
      {"year 1 missing", {{"0", "50"}, {"2", "40"}}, {"50", "", "40", "", "", "", ""}, "40"},
      {"only years 0 and 3", {{"0", "50"}, {"3", "70"}}, {"50", "", "", "70", "", "", ""}, "70"},
      // A year stored twice is absent, as the report window and the analyses take it.
      {"a year stored twice",
       {{"0", "50"}, {"1", "45"}, {"1", "47"}, {"2", "52"}},
       {"50", "", "52", "", "", "", ""},
       "52"},
      {"the last year stored twice", {{"0", "50"}, {"2", "52"}, {"2", "53"}}, {"50", "", "", "", "", "", ""}, "50"},
      {"decimal sums", {{"0", "0.1", "0.2", "0"}}, {"0.3", "", "", "", "", "", ""}, "0.3"},
      {"no balance sheet", {}, {"", "", "", "", "", "", ""}, "0"},
  };
  for (const auto& c : cases) {
    // Each case starts from an empty balance sheet table so rows of an earlier case cannot count.
    connection().execute("delete from T资产负债表");
    // Sheets given with only a year and capital store "0" for retained and net.
    for (const auto& s : c.sheets) sheet("U3", s[0], s[1], s.size() > 2 ? s[2] : "0", s.size() > 3 ? s[3] : "0");
    core::TextGrid grid = show();
    // Row 3 is U3; yearColumn maps year j, from 0 for 起始年, to its grid column.
    for (int j = 0; j <= 6; ++j) EXPECT_EQ(grid.text(3, yearColumn(j)), c.columns[j]) << c.name << " year " << j;
    EXPECT_EQ(finalEquity(grid, 3, 6), c.finalEquity) << c.name;
  }
}

// Saved totals are rounded half away from zero, so 117.5 gives 118 and -2.5 gives -3, while "0"
// and an empty total show nothing.
TEST_F(AnnualResultsTest, SavedTotalsAsWholeNumbers) {
  struct Case {
    const char* saved;
    const char* shown;
  } cases[] = {{"0", ""}, {"117.5", "118"}, {"117.4", "117"}, {"-2.5", "-3"}, {"130", "130"}, {"", ""}};
  // U1 gets a balance sheet so that its saved total is shown at all.
  sheet("U1", "0", "50");
  for (const auto& c : cases) {
    // Only one saved row for U1 exists per case.
    connection().execute("delete from 分数");
    score("U1", c.saved);
    EXPECT_EQ(show().text(1, 8), c.shown) << c.saved;
  }
  // A company without balance sheets shows an empty row, its saved total included.
  score("U2", "99");
  EXPECT_EQ(show().text(2, 8), "");
}

// The leader is the company with the largest summed quantity in that market and year. U2 has 20 +
// 10 = 30, tying U10's 30, and wins because U2 comes first in company order. Orders with no
// company are ignored.
TEST_F(AnnualResultsTest, TheLeaderSoldMostAndEqualTotalsGoInCompanyOrder) {
  order("a", "区域", 1, "U10", "30");
  order("b", "区域", 1, "U2", "20");
  order("c", "区域", 1, "U2", "10");
  order("d", "区域", 1, "U3", "29");
  order("e", "区域", 1, "", "100");  // not taken
  order("f", "区域", 2, "U5", "1");
  order("g", "国际", 1, "U4", "5");
  EXPECT_EQ(市场老大计算(connection(), "区域", 1), "U2");
  EXPECT_EQ(市场老大计算(connection(), "区域", 2), "U5");
  EXPECT_EQ(市场老大计算(connection(), "国际", 1), "U4");
  // A market with no orders in that year has no leader.
  EXPECT_EQ(市场老大计算(connection(), "本地", 1), "");
  order("h", "区域", 1, "U10", "0.5");
  // Adding 0.5 gives U10 30.5, which beats U2's 30, so fractional quantities count.
  EXPECT_EQ(市场老大计算(connection(), "区域", 1), "U10");
}

TEST_F(AnnualResultsTest, OnlyCompanyRowsAreCompanies) {
  core::TextGrid grid = show();
  // Only rows 1 to 6 count as company rows; the header and the five market rows do not.
  std::vector<bool> expected = {false, true, true, true, true, true, true, false, false, false, false, false};
  for (int r = 0; r < grid.rows(); ++r) EXPECT_EQ(isCompanyRow(grid, r), expected[r]) << r;
}
