#include "AnalysisData.h"
#include "analysis/FiveForce.h"
#include "core/Codes.h"

namespace {

class FiveForceTest : public analysis_testing::AnalysisData {
 protected:
  // 销售收入 200, 直接成本 80, 毛利 120, 综合费用 20, 支付利息前利润 90, 净利润 80.
  const std::vector<double> profitLines{200, 80, 120, 20, 100, 10, 90, 5, 0, 85, 5, 80};
  // 流动资产 300, 固定资产 200, 流动负债 120, 负债合计 220, 所有者权益 280.
  const std::vector<double> balanceLines{190, 50, 30, 20, 10, 100, 60, 40, 100, 60, 30, 20, 10, 200, 40, 40};
};

TEST_F(FiveForceTest, IndicatorsBlankingAndAverages) {
  profit("U1", "2", profitLines);
  balance("U1", "2", balanceLines);
  profit("U2", "2", profitLines);    // no balance sheet of the year
  balance("U3", "2", balanceLines);  // no profit statement of the year
  profit("U4", "2", profitLines);
  profit("U4", "1", {160, 0, 0, 0, 0, 0, 60});  // last year's sales and profit before interest
  auto grid = analysis::财务五力分析(connection(), "2", core::companyCodes(4));
  ASSERT_EQ(grid.rows(), 16);
  ASSERT_EQ(grid.columns(), 7);

  // Columns: 平均水平, U1, U2, U3, U4.
  const std::vector<std::vector<std::string>> expected{
      {"60.0%", "60.0%", "60.0%", "", "60.0%"},  // 毛利率
      {"50.0%", "50.0%", "50.0%", "", "50.0%"},  // 利润率
      {"9.0%", "18.0%", "", "0.0%", ""},         // 总资产收益率
      {"14.3%", "14.3%", "", "14.3%", ""},       // 净资产收益率
      {"25.0%", "", "", "", "25.0%"},            // 销售收入成长率: no value without last year
      {"50.0%", "", "", "", "50.0%"},            // 利润成长率
      {"", "", "", "", ""},                      // 净资产成长率
      {"250.0%", "250.0%", "", "250.0%", ""},    // 流动比率 300 / 120
      {"200.0%", "200.0%", "", "200.0%", ""},    // 速动比率
      {"52.6%", "52.6%", "", "52.6%", ""},       // 固定资产适配率
      {"44.0%", "44.0%", "", "44.0%", ""},       // 资产负债率
      {"160.0%", "320.0%", "", "0.0%", ""},      // 应收账款周转率: 应收款 / 2 as the average
      {"400.0%", "800.0%", "", "0.0%", ""},      // 存货周转率
      {"40.0%", "80.0%", "", "0.0%", ""},        // 固定资产周转率
      {"80.0%", "80.0%", "", "", ""},            // 总资产周转率
  };
  for (int row = 1; row <= 15; ++row)
    for (int column = 2; column < 7; ++column)
      EXPECT_EQ(grid.text(row, column), expected[row - 1][column - 2])
          << grid.text(row, 1) << " " << grid.text(0, column);
}

TEST(FiveForceAverage, MeanOfTheShownPercentagesSkippingEmptyCells) {
  core::TextGrid grid;
  analysis::五力分析表格初始化(grid, core::companyCodes(3));
  grid.setText(1, 3, "12.3%");
  grid.setText(1, 4, "20.1%");
  grid.setText(1, 5, "");
  grid.setText(2, 3, "-5.0%");
  grid.setText(2, 4, "0.0%");
  analysis::五力分析平均值(grid);
  EXPECT_EQ(grid.text(1, 2), "16.2%");
  EXPECT_EQ(grid.text(2, 2), "-2.5%");
  EXPECT_EQ(grid.text(3, 2), "");  // every company cell empty
}

TEST(FiveForceLayout, HeadersGroupsAndMergedCells) {
  core::TextGrid grid;
  analysis::五力分析表格初始化(grid, core::companyCodes(16));
  EXPECT_EQ(grid.rows(), 16);
  EXPECT_EQ(grid.columns(), 19);
  EXPECT_EQ(grid.text(0, 0), "总指标");
  EXPECT_EQ(grid.text(0, 1), "二级指标");
  EXPECT_EQ(grid.text(0, 2), "平均水平");
  EXPECT_EQ(grid.text(0, 18), "U16");
  const std::vector<std::pair<int, int>> groups{{1, 4}, {5, 3}, {8, 4}, {12, 4}};
  for (auto [row, span] : groups) EXPECT_EQ(grid.cell(row, 0).rowSpan, span) << row;
  EXPECT_EQ(grid.text(8, 0), "安定力");
  EXPECT_EQ(grid.text(15, 1), "总资产周转率");
  EXPECT_EQ(grid.columnWidths[1], 2000);
  EXPECT_EQ(grid.columnWidths[3], 1050);
  EXPECT_EQ(grid.rowHeights[0], 420);
}

}  // namespace
