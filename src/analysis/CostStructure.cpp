/*
 * Turns a company's profit and expense statements into cost fractions of its sales. It lays them
 * out as a bar chart with one column per company for one year, or as a line chart with one column
 * per year for one company; in both, each cost is one series row.
 */
#include "analysis/CostStructure.h"

#include "core/Numeric.h"

namespace analysis {

namespace {

// The labels of the change chart: its values are fractions, shown to three decimals.
std::string fractionLabel(double value) { return core::formatNumber(core::roundHalfAwayFromZero(value, 3)); }

}  // namespace

CostFractions costFractions(const Report& p, const Report& e) {
  CostFractions f;
  const double sales = p.line(profit::销售收入);
  // Without a profit statement, or with zero sales, every fraction stays 0 instead of dividing by
  // zero.
  if (!p.present() || sales == 0) return f;
  // With sales 100 and direct cost 40, the direct cost fraction is 0.4.
  f.直接成本 = p.line(profit::直接成本) / sales;
  f.广告 = e.line(expense::广告费) / sales;
  // 经营费 is the sum of four expense lines: 维修费, 租金, 转产费 and 其他.
  f.经营费 =
      (e.line(expense::维修费) + e.line(expense::租金) + e.line(expense::转产费) + e.line(expense::其他)) / sales;
  f.管理费 = e.line(expense::管理费) / sales;
  f.折旧 = p.line(profit::折旧) / sales;
  f.利息 = p.line(profit::财务支出) / sales;
  return f;
}

ChartData 成本结构分析(db::Connection& connection, const std::string& year, const std::vector<std::string>& companies) {
  StoredReports reports;
  // Both tables are loaded for the year across all companies; find then picks each company's
  // statement.
  reports.load(connection, ReportTable::Profit, {year});
  reports.load(connection, ReportTable::Expense, {year});
  ChartData chart;
  chart.kind = ChartKind::Bar;
  chart.valueLabelsVisible = false;  // six bars for each of up to sixteen companies: the axis tells
  chart.columns = companies;
  const char* const labels[] = {"直接成本", "广告", "经营费", "管理费", "折旧", "利息"};
  // The series are created empty first; the loop below then appends one value per company to each,
  // keeping values aligned with columns.
  for (const char* label : labels) chart.series.push_back({label, {}, {}});
  for (const auto& c : companies) {
    CostFractions f =
        costFractions(reports.find(ReportTable::Profit, c, year), reports.find(ReportTable::Expense, c, year));
    // This array's order must match the labels array, since series i takes values[i].
    const double values[] = {f.直接成本, f.广告, f.经营费, f.管理费, f.折旧, f.利息};
    for (int i = 0; i < 6; ++i) {
      chart.series[i].values.push_back(values[i]);
      // Unlike the change chart, these labels are not rounded.
      chart.series[i].valueLabels.push_back(core::formatNumber(values[i]));
    }
  }
  return chart;
}

ChartData 成本结构变化分析(db::Connection& connection, const std::string& company, int yearCount) {
  std::vector<std::string> years;
  // Years run from 1 to yearCount as text; a yearCount of 0 gives a chart with no columns.
  for (int y = 1; y <= yearCount; ++y) years.push_back(std::to_string(y));
  StoredReports reports;
  reports.load(connection, ReportTable::Profit, years, company);
  reports.load(connection, ReportTable::Expense, years, company);
  ChartData chart;
  chart.kind = ChartKind::Line;
  // Five rows only: 管理费 is left out, so the values array below skips f.管理费 to stay aligned with
  // the labels.
  const char* const labels[] = {"直接成本", "广告", "经营费用", "折旧", "利息"};
  for (const char* label : labels) chart.series.push_back({label, {}, {}});
  for (const auto& y : years) {
    chart.columns.push_back("第" + y + "年");
    CostFractions f =
        costFractions(reports.find(ReportTable::Profit, company, y), reports.find(ReportTable::Expense, company, y));
    const double values[] = {f.直接成本, f.广告, f.经营费, f.折旧, f.利息};
    for (int i = 0; i < 5; ++i) {
      chart.series[i].values.push_back(values[i]);
      chart.series[i].valueLabels.push_back(fractionLabel(values[i]));
    }
  }
  return chart;
}

}  // namespace analysis
