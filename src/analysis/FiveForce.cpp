#include "analysis/FiveForce.h"

#include <array>

#include "analysis/Formats.h"
#include "core/Numeric.h"

namespace analysis {

namespace {

struct Indicator {
  const char* group;
  const char* name;
};

constexpr std::array<Indicator, kFiveForceIndicators> kIndicators{{
    {"收益力", "毛利率"},
    {"收益力", "利润率"},
    {"收益力", "总资产收益率"},
    {"收益力", "净资产收益率"},
    {"成长力", "销售收入成长率"},
    {"成长力", "利润成长率"},
    {"成长力", "净资产成长率"},
    {"安定力", "流动比率"},
    {"安定力", "速动比率"},
    {"安定力", "固定资产适配率"},
    {"安定力", "资产负债率"},
    {"活动力", "应收账款周转率"},
    {"活动力", "存货周转率"},
    {"活动力", "固定资产周转率"},
    {"活动力", "总资产周转率"},
}};

std::optional<double> divide(double numerator, double denominator) {
  if (denominator == 0) return std::nullopt;
  return numerator / denominator;
}

}  // namespace

void 五力分析表格初始化(core::TextGrid& grid, const std::vector<std::string>& companies) {
  const int columns = int(companies.size()) + 3;
  grid = core::TextGrid(kFiveForceRows, columns);
  grid.fixedRows = 1;
  grid.fixedColumns = 2;
  grid.columnWidths.assign(columns, 1050);
  grid.columnWidths[0] = 1050;
  grid.columnWidths[1] = 2000;
  grid.rowHeights.assign(kFiveForceRows, 420);
  grid.setText(0, 0, "总指标");
  grid.setText(0, 1, "二级指标");
  grid.setText(0, kAverageColumn, "平均水平");
  for (size_t k = 0; k < companies.size(); ++k) grid.setText(0, int(k) + 3, companies[k]);
  for (int row = 1; row <= kFiveForceIndicators; ++row) {
    grid.setText(row, 0, kIndicators[row - 1].group);
    grid.setText(row, 1, kIndicators[row - 1].name);
  }
  // Equal adjacent group texts merge into one cell.
  for (int row = 1; row <= kFiveForceIndicators;) {
    int end = row;
    while (end + 1 <= kFiveForceIndicators && grid.text(end + 1, 0) == grid.text(row, 0)) ++end;
    grid.cell(row, 0).rowSpan = end - row + 1;
    row = end + 1;
  }
  for (int row = 0; row < kFiveForceRows; ++row)
    for (int column = 0; column < columns; ++column) grid.cell(row, column).align = core::Align::Center;
}

std::vector<std::optional<double>> fiveForceIndicators(const Report& p, const Report& pp, const Report& b,
                                                       const Report& pb) {
  using namespace profit;
  const BalanceTotals t = totalsOf(b);
  const BalanceTotals pt = totalsOf(pb);
  const double 应收款 = b.line(balance::应收款), 成品 = b.line(balance::成品);
  return {
      divide(p.line(销售收入) - p.line(直接成本), p.line(销售收入)),
      divide(p.line(毛利) - p.line(综合费用), p.line(销售收入)),
      divide(p.line(支付利息前利润), t.资产合计),
      divide(b.line(balance::年度净利), t.所有者权益),
      divide(p.line(销售收入) - pp.line(销售收入), pp.line(销售收入)),
      divide(p.line(支付利息前利润) - pp.line(支付利息前利润), pp.line(支付利息前利润)),
      divide(t.所有者权益 - pt.所有者权益, pt.所有者权益),
      divide(t.流动资产, t.流动负债),
      divide(b.line(balance::现金) + 应收款, t.流动负债),
      divide(t.固定资产, t.所有者权益 + b.line(balance::长期借款)),
      divide(t.负债合计, t.资产合计),
      divide(p.line(净利润), (应收款 + pb.line(balance::应收款)) / 2),
      divide(p.line(直接成本), (成品 + pb.line(balance::成品)) / 2),
      divide(p.line(净利润), (t.固定资产 + pt.固定资产) / 2),
      divide(p.line(销售收入), (t.资产合计 + pt.资产合计) / 2),
  };
}

void 五力分析计算(core::TextGrid& grid, int column, const Report& profit, const Report& previousProfit,
                  const Report& balance, const Report& previousBalance) {
  const auto values = fiveForceIndicators(profit, previousProfit, balance, previousBalance);
  for (int row = 1; row <= kFiveForceIndicators; ++row) {
    const auto& value = values[row - 1];
    std::string text = value ? formatPercent(*value, 1) : std::string();
    // Rows that would otherwise show a result computed without the year's data.
    if (!balance.present() && (row == 7 || row == 12 || row == 13 || row == 14)) text.clear();
    if (!profit.present() && row == 15) text.clear();
    grid.setText(row, column, std::move(text));
  }
}

void 五力分析平均值(core::TextGrid& grid) {
  for (int row = 1; row <= kFiveForceIndicators && row < grid.rows(); ++row) {
    double sum = 0;
    int count = 0;
    for (int column = 3; column < grid.columns(); ++column) {
      const std::string& text = grid.text(row, column);
      if (text.empty()) continue;
      ++count;
      sum += core::readNumber(std::string_view(text).substr(0, text.size() - 1));
    }
    grid.setText(row, kAverageColumn, count == 0 ? std::string() : formatPercent(sum / count / 100, 1));
  }
}

core::TextGrid 财务五力分析(db::Connection& connection, const std::string& year,
                            const std::vector<std::string>& companies) {
  const std::string previous = previousYear(year);
  StoredReports reports;
  reports.load(connection, ReportTable::Profit, {year, previous});
  reports.load(connection, ReportTable::Balance, {year, previous});
  core::TextGrid grid;
  五力分析表格初始化(grid, companies);
  for (size_t k = 0; k < companies.size(); ++k) {
    const std::string& c = companies[k];
    五力分析计算(grid, int(k) + 3, reports.find(ReportTable::Profit, c, year),
                 reports.find(ReportTable::Profit, c, previous), reports.find(ReportTable::Balance, c, year),
                 reports.find(ReportTable::Balance, c, previous));
  }
  五力分析平均值(grid);
  return grid;
}

}  // namespace analysis
