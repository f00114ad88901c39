/*
 * Checks the cost-structure charts and the DuPont tree against reports stored through the
 * AnalysisData fixture's profit, expense and balance helpers and read back over connection(). Cost
 * fractions are each company's cost over its 销售收入. The change chart lays one company's years out
 * as line columns. The DuPont tests compare the tree's label-to-text map, including how each
 * rounded step feeds the products built from it.
 */
#include "AnalysisData.h"
#include "analysis/CostStructure.h"
#include "analysis/Dupont.h"
#include "core/Codes.h"

namespace {

class CostStructureTest : public analysis_testing::AnalysisData {
 protected:
  // 销售收入 100, 直接成本 40, 折旧 6, 财务支出 8.
  void reportsOf(const std::string& company, const std::string& year) {
    // The later expectations divide by the first value, 100: direct cost 40 gives 0.4,
    // depreciation 6 gives 0.06 and financial expense 8 gives 0.08.
    profit(company, year, {100, 40, 60, 24, 36, 6, 30, 8, 0, 22, 0, 22});
    // 管理费 4, 广告费 10, 维修费 2, 租金 3, 转产费 0, 市场准入开拓 7, ISO 7, 研发 7, 其他 5.
    expense(company, year, {4, 10, 2, 3, 0, 7, 7, 7, 5, 45});
  }
};

TEST_F(CostStructureTest, SixFractionsPerCompanyZeroWithoutProfitStatement) {
  reportsOf("U1", "3");
  // An expense report alone gives no sales to divide by, so the test expects 0 in every U2 cell.
  expense("U2", "3", {4, 10, 2, 3, 0, 7, 7, 7, 5, 45});  // no profit statement
  // Zero sales with a direct cost of 40 must also give 0 for every fraction.
  profit("U3", "3", {0, 40});                            // no sales
  auto chart = analysis::成本结构分析(connection(), "3", core::companyCodes(3));
  EXPECT_EQ(chart.columns, core::companyCodes(3));
  ASSERT_EQ(chart.series.size(), 6u);
  const std::vector<std::string> labels{"直接成本", "广告", "经营费", "管理费", "折旧", "利息"};
  // Each U1 fraction is a cost over sales of 100: 40, 10, 10, 4, 6 and 8.
  const std::vector<double> u1{0.4, 0.1, 0.1, 0.04, 0.06, 0.08};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(chart.series[i].label, labels[i]);
    EXPECT_DOUBLE_EQ(chart.series[i].values[0], u1[i]) << labels[i];
    EXPECT_EQ(chart.series[i].values[1], 0) << labels[i];
    EXPECT_EQ(chart.series[i].values[2], 0) << labels[i];
  }
  // Value labels carry the fraction itself as text, 4 over 100 showing as 0.04 rather than as a
  // percentage.
  EXPECT_EQ(chart.series[3].valueLabels[0], "0.04");
}

TEST_F(CostStructureTest, ChangeChartHasOneColumnPerYearAndNoManagementFee) {
  reportsOf("U2", "1");
  reportsOf("U2", "2");
  reportsOf("U1", "3");  // another company
  // The count 6 fixes the six year columns, and U1's year-3 reports must not show in U2's third
  // column.
  auto chart = analysis::成本结构变化分析(connection(), "U2", 6);
  EXPECT_EQ(chart.kind, analysis::ChartKind::Line);
  EXPECT_EQ(chart.columns, (std::vector<std::string>{"第1年", "第2年", "第3年", "第4年", "第5年", "第6年"}));
  ASSERT_EQ(chart.series.size(), 5u);
  // This chart names the operating series 经营费用 and leaves out 管理费, so it has five series where the
  // per-company chart has six.
  const std::vector<std::string> labels{"直接成本", "广告", "经营费用", "折旧", "利息"};
  const std::vector<double> values{0.4, 0.1, 0.1, 0.06, 0.08};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(chart.series[i].label, labels[i]);
    // Index 1 is 第2年, and the columns 第3年 to 第6年 have no U2 reports, so they read 0.
    EXPECT_DOUBLE_EQ(chart.series[i].values[1], values[i]);
    for (int y = 2; y < 6; ++y) EXPECT_EQ(chart.series[i].values[y], 0) << labels[i] << y;
  }
}

class DupontTest : public analysis_testing::AnalysisData {};

// Each step is rounded before the next uses it. The margin 12/120 = 0.1 shows as 10.0% and the
// turnover 120/100 = 1.2 as 120.0%. Their product 0.12 shows as 12.0%, and with the multiplier
// 80/(80-40) = 2.000 the return on equity is 24.0%.
TEST_F(DupontTest, RoundedStepsFeedTheProducts) {
  // 销售收入 120, 直接成本 60, 综合费用 30, 折旧 10, 财务支出 8: 净利 12.
  profit("U1", "2", {120, 60, 60, 30, 30, 10, 20, 8, 0, 12, 0, 12});
  // 资产合计 80 now and 120 before: 平均资产 100.00. 负债合计 40: 权益乘数 2.000.
  balance("U1", "2", {20, 10, 5, 3, 2, 30, 10, 0, 25, 10, 5, 0, 0, 30, 5, 5});
  balance("U1", "1", {60, 0, 0, 0, 0, 60});
  auto t = analysis::新杜邦分析法(connection(), "U1", "2");
  const std::vector<std::pair<std::string, std::string>> expected{
      {"L销售收入3", "120"},
      {"L销售成本", "60"},
      {"L综合费用", "30"},
      {"L折旧", "10"},
      {"L利息", "8"},
      {"L净利", "12"},
      {"L销售收入", "120"},
      {"L销售收入2", "120"},
      {"L销售净利率", "10.0%"},  // 0.1 before the percentage
      {"L现金", "20"},
      {"L应收账款", "10"},
      {"L存货", "10"},
      {"L流动资产", "40"},
      {"L固定资产", "40"},
      {"L平均资产", "100.00"},
      {"L总资产周转率", "120.0%"},
      {"L总资产收益率", "12.0%"},
      {"L权益乘数", "2.000"},
      {"L净资产收益率", "24.0%"},
  };
  // Exactly 19 labels, so the tree holds no entries beyond those listed.
  ASSERT_EQ(t.size(), 19u);
  for (const auto& [name, text] : expected) EXPECT_EQ(t[name], text) << name;
}

TEST(DupontTree, NetMarginRoundedToOneDecimalBeforeThePercentage) {
  // The last four lines are 0, yet 净利 reads 12, so the tree derives net profit from the cost
  // lines. 12/100 = 0.12 rounds to 0.1 before the percentage, giving 10.0% rather than 12.0%.
  analysis::Report profit({100, 40, 60, 20, 40, 20, 20, 8, 0, 0, 0, 0});  // 净利 100-40-20-20-8 = 12
  // The balance reports are empty, so turnover and the multiplier have nothing to divide by and
  // read 未计算.
  auto t = analysis::dupontTree(profit, analysis::Report(), analysis::Report());
  EXPECT_EQ(t["L净利"], "12");
  EXPECT_EQ(t["L销售净利率"], "10.0%");
  EXPECT_EQ(t["L总资产周转率"], "未计算");
  EXPECT_EQ(t["L权益乘数"], "未计算");
}

TEST_F(DupontTest, WithoutReportsLabelsAreEmptyOrNotComputed) {
  // U5 has no reports at all. Plain input labels stay empty, derived values show zero in their own
  // formats, and ratios with a zero divisor read 未计算.
  auto t = analysis::新杜邦分析法(connection(), "U5", "3");
  for (const char* name : {"L销售收入3", "L销售成本", "L综合费用", "L折旧", "L利息", "L销售收入", "L销售收入2", "L现金",
                           "L应收账款", "L流动资产", "L固定资产"})
    EXPECT_EQ(t[name], "") << name;
  EXPECT_EQ(t["L净利"], "0");
  EXPECT_EQ(t["L存货"], "0");
  EXPECT_EQ(t["L平均资产"], "0.00");
  for (const char* name : {"L总资产周转率", "L销售净利率", "L权益乘数"}) EXPECT_EQ(t[name], "未计算") << name;
  // The products still show 0.0% even though their factors read 未计算.
  EXPECT_EQ(t["L总资产收益率"], "0.0%");
  EXPECT_EQ(t["L净资产收益率"], "0.0%");
}

TEST(DupontTree, EquityMultiplierFailsWhenDebtsEqualAssets) {
  // Equity of 100 - 100 = 0 leaves the multiplier with no divisor. The empty prior report counts
  // as 0 assets, so the average is (100 + 0) / 2 = 50.00.
  analysis::Report sheet({50, 0, 0, 0, 0, 50, 0, 0, 100});  // 资产合计 100, 长期借款 100
  auto t = analysis::dupontTree(analysis::Report(), sheet, analysis::Report());
  EXPECT_EQ(t["L权益乘数"], "未计算");
  EXPECT_EQ(t["L平均资产"], "50.00");
  EXPECT_EQ(t["L净资产收益率"], "0.0%");
}

}  // namespace
