/*
 * Checks the market-share pie chart, the advertising input-output chart, share labels and analysis
 * titles, with orders and advertising rows stored through the AnalysisData fixture. A share
 * divides a company's taken order amounts by the total of all taken orders of that year and
 * market. Input-output divides a company's sales by its advertising, both summed over every
 * market.
 */
#include <tuple>

#include "AnalysisData.h"
#include "analysis/Analysis.h"
#include "analysis/MarketAnalysis.h"
#include "core/Codes.h"

namespace {

using analysis::ChartKind;

class MarketAnalysisTest : public analysis_testing::AnalysisData {};

TEST_F(MarketAnalysisTest, SlicesComeInTheTextOrderOfTheCodes) {
  // Orders go in from U12 down to U1, so the slice order must come from sorting the codes as text.
  // That sort puts U10 to U12 between U1 and U2.
  for (int i = 12; i >= 1; --i) order("1-" + std::to_string(i), "2", "本地", "U" + std::to_string(i), 10);
  order("1-99", "2", "本地", "", 500);  // not taken: in no total
  auto chart = analysis::市场占有率分析(connection(), "2", "全部");
  ASSERT_EQ(chart.kind, ChartKind::Pie);
  std::vector<std::string> labels;
  for (const auto& s : chart.series) labels.push_back(s.label);
  EXPECT_EQ(labels,
            (std::vector<std::string>{"U1", "U10", "U11", "U12", "U2", "U3", "U4", "U5", "U6", "U7", "U8", "U9"}));
  // The untaken 500 is left out, so U1's share is 10/120 = 0.0833, shown as 8.3%.
  EXPECT_EQ(chart.series[0].valueLabels[0], "U1 8.3%");
}

TEST_F(MarketAnalysisTest, OneMarketsSharesAreOfThatMarketAndAddUpToTheWhole) {
  order("1", "3", "本地", "U1", 30);
  order("2", "3", "本地", "U2", 10);
  order("3", "3", "国际", "U2", 80);
  order("4", "3", "国际", "U3", 20);
  order("5", "2", "本地", "U1", 1000);  // another year
  struct Case {
    std::string market;
    std::vector<std::pair<std::string, std::string>> slices;
  };
  // 本地 totals 40, so U1 has 30/40 = 75.0%. 全部 totals 140, giving U1 30/140 = 21.4%, U2 90/140 =
  // 64.3% and U3 20/140 = 14.3%. Year 2's order of 1000 counts in none, and a market with no
  // orders gives no slices.
  const std::vector<Case> cases{
      {"本地", {{"U1", "U1 75.0%"}, {"U2", "U2 25.0%"}}},
      {"国际", {{"U2", "U2 80.0%"}, {"U3", "U3 20.0%"}}},
      {"全部", {{"U1", "U1 21.4%"}, {"U2", "U2 64.3%"}, {"U3", "U3 14.3%"}}},
      {"亚洲", {}},
  };
  for (const auto& c : cases) {
    auto chart = analysis::市场占有率分析(connection(), "3", c.market);
    ASSERT_EQ(chart.series.size(), c.slices.size()) << c.market;
    double sum = 0;
    for (size_t i = 0; i < c.slices.size(); ++i) {
      EXPECT_EQ(chart.series[i].label, c.slices[i].first) << c.market;
      EXPECT_EQ(chart.series[i].valueLabels[0], c.slices[i].second) << c.market;
      sum += chart.series[i].values[0];
    }
    if (!c.slices.empty()) {
      // The labels are rounded but the values are raw fractions, so they still add up to 1.
      EXPECT_NEAR(sum, 1.0, 1e-12) << c.market;
    }
  }
  // The value is the plain fraction 30/40, not a percentage.
  EXPECT_DOUBLE_EQ(analysis::市场占有率分析(connection(), "3", "本地").series[0].values[0], 0.75);
}

TEST(ShareLabel, CodeAndShareWithOneDecimal) {
  const std::vector<std::tuple<std::string, double, std::string>> cases{
      {"U3", 0.125, "U3 12.5%"}, {"U12", 1.0, "U12 100.0%"}, {"U1", 0.00049, "U1 0.0%"}, {"U7", 0.0834, "U7 8.3%"}};
  for (const auto& [company, share, label] : cases) EXPECT_EQ(analysis::shareLabel(company, share), label);
}

TEST_F(MarketAnalysisTest, NoSlicesWithoutTakenBusiness) {
  // An order with no company is not taken, so there is no total to divide by.
  order("1", "1", "本地", "", 40);
  EXPECT_TRUE(analysis::市场占有率分析(connection(), "1", "全部").empty());
  order("2", "1", "本地", "U1", 0);  // taken orders that total 0: nothing to divide by
  auto chart = analysis::市场占有率分析(connection(), "1", "本地");
  EXPECT_TRUE(chart.empty());
  EXPECT_TRUE(chart.columns.empty());
}

TEST_F(MarketAnalysisTest, SalesPerUnitOfAdvertising) {
  advertising("U1", "2", "本地", {2, 1, 0, 0, 3, 0});
  advertising("U1", "2", "区域", {0, 0, 0, 4, 0, 0});  // 10 in all, certifications counted
  order("1", "2", "本地", "U1", 30);
  order("2", "2", "国内", "U1", 25);
  order("3", "2", "本地", "U2", 70);  // U2 sold without advertising
  advertising("U3", "2", "本地", {5, 0, 0, 0, 0, 0});
  // U1 sells 30 + 25 = 55 across markets, including 国内 where it did not advertise, for 2 + 1 + 3 +
  // 4 = 10 of advertising, giving 5.5. U2 has sales and no advertising, U3 has advertising and no
  // sales, and U4 has neither; each shows 0.0.
  auto chart = analysis::投入产出分析(connection(), "2", core::companyCodes(4));
  ASSERT_EQ(chart.series.size(), 4u);
  const std::vector<std::pair<std::string, std::string>> expected{
      {"U1", "5.5"}, {"U2", "0.0"}, {"U3", "0.0"}, {"U4", "0.0"}};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(chart.series[i].label, expected[i].first);
    EXPECT_EQ(chart.series[i].valueLabels[0], expected[i].second);
  }
  EXPECT_DOUBLE_EQ(chart.series[0].values[0], 5.5);
}

// The companies' programs write the amounts as text: each reads as its leading number, on every
// engine, and a column left all NULL makes the company's advertising 0 as a sum would.
TEST_F(MarketAnalysisTest, AdvertisingTextsReadAsTheirLeadingNumbers) {
  order("1", "2", "本地", "U1", 60);
  order("2", "2", "本地", "U2", 60);
  order("3", "2", "本地", "U3", 60);
  // Raw statements store amount texts such as '12abc', ' 5', 'x 3', '' and NULL exactly as
  // written.
  connection().execute(
      "insert into 广告费 values('本地','1','0','0','0','12abc','x 3','U1','2');"
      "insert into 广告费 values('区域','2','0','0','0',' 5','','U1','2');"
      "insert into 广告费 values('本地','6','0','0','0',NULL,'0','U2','2');"
      "insert into 广告费 values('本地','6','0','0','0','4','0','U3','2');"
      "insert into 广告费 values('区域','6','0','0','0',NULL,'0','U3','2')");
  auto chart = analysis::投入产出分析(connection(), "2", core::companyCodes(3));
  ASSERT_EQ(chart.series.size(), 3u);
  // U1: 1 + 2 + 12 + 5 = 20 for 60; U2: ISO9000 all NULL, no advertising; U3: 16 for 60.
  EXPECT_DOUBLE_EQ(chart.series[0].values[0], 3);
  EXPECT_DOUBLE_EQ(chart.series[1].values[0], 0);
  EXPECT_DOUBLE_EQ(chart.series[2].values[0], 3.75);
}

// Of these titles, only the market-share one names the market, so 国内 and 全部 appear in no other.
// The company code is appended only to the cost-change and DuPont titles.
TEST(AnalysisTitles, NameYearMarketAndCompany) {
  using analysis::Analysis;
  EXPECT_EQ(analysis::analysisTitle(Analysis::MarketShare, "3", "本地", "U1"), "第3年--本地市场占有率情况分析");
  EXPECT_EQ(analysis::analysisTitle(Analysis::InputOutput, "3", "全部", "U1"), "第3年--广告投入产出分析");
  EXPECT_EQ(analysis::analysisTitle(Analysis::FiveForces, "3", "全部", "U1"), "第3年--五力指标分析");
  EXPECT_EQ(analysis::analysisTitle(Analysis::CostStructure, "3", "国内", "U1"), "第3年--成本结构分析");
  EXPECT_EQ(analysis::analysisTitle(Analysis::CostChange, "2", "全部", "U7"), "第2年--成本结构变化分析U7");
  EXPECT_EQ(analysis::analysisTitle(Analysis::Dupont, "2", "全部", "U7"), "第2年--杜邦分析法U7");
}

}  // namespace
