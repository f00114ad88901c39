/*
 * Builds the financial five-force table for a year. A fixed list of fifteen indicators gives each
 * one its group, name, the report of the year it requires and a formula over one company's four
 * reports. 财务五力分析 loads this year's and last year's profit and balance rows once, lays out the
 * grid and fills one column per company from column 3. It then fills column 2 with row averages.
 * The averages are read back from the formatted percentage texts, so they must be computed after
 * every company column is written; empty cells from failed divisions are skipped.
 */
#include "analysis/FiveForce.h"

#include <array>

#include "analysis/Formats.h"
#include "core/Codes.h"
#include "core/Numeric.h"

namespace analysis {

namespace {

// Returns no value for a zero denominator, so the row's cell is left empty rather than showing
// infinity. For example, divide(30, 120) is 0.25 and divide(30, 0) is nullopt.
std::optional<double> divide(double numerator, double denominator) {
  if (denominator == 0) return std::nullopt;
  return numerator / denominator;
}

// What one company's indicators are computed from: this year's and last year's profit statement
// (p, pp) and balance sheet (b, pb), with the sums of both sheets.
struct Reports {
  // The report members are references, so a Reports must not outlive the Report objects handed to
  // 五力分析计算.
  const Report& p;
  const Report& pp;
  const Report& b;
  const Report& pb;
  // The balance totals are computed once per company and shared by every formula instead of being
  // summed again for each indicator.
  BalanceTotals t;
  BalanceTotals pt;
};

// The year's report an indicator needs: without it the row stays empty rather than showing a
// result computed from last year's figures alone.
enum class Needs { Nothing, BalanceSheet, ProfitStatement };

// The formula is a plain function pointer, so the captureless lambdas below convert to it and the
// whole table can be a constexpr array.
struct Indicator {
  const char* group;
  const char* name;
  Needs needs;
  std::optional<double> (*formula)(const Reports&);
};

using namespace profit;
namespace b = balance;

// Entry k fills grid row k + 1. Entries of one group must stay adjacent, because the layout merges
// only neighbouring equal group texts. The turnover rates divide by the mean of this year's and
// last year's figure: receivables of 40 and 60 give a divisor of 50.
constexpr std::array<Indicator, kFiveForceIndicators> kIndicators{{
    {"收益力", "毛利率", Needs::Nothing,
     [](const Reports& r) { return divide(r.p.line(销售收入) - r.p.line(直接成本), r.p.line(销售收入)); }},
    {"收益力", "利润率", Needs::Nothing,
     [](const Reports& r) { return divide(r.p.line(毛利) - r.p.line(综合费用), r.p.line(销售收入)); }},
    {"收益力", "总资产收益率", Needs::Nothing,
     [](const Reports& r) { return divide(r.p.line(支付利息前利润), r.t.资产合计); }},
    {"收益力", "净资产收益率", Needs::Nothing,
     [](const Reports& r) { return divide(r.b.line(b::年度净利), r.t.所有者权益); }},
    {"成长力", "销售收入成长率", Needs::Nothing,
     [](const Reports& r) { return divide(r.p.line(销售收入) - r.pp.line(销售收入), r.pp.line(销售收入)); }},
    {"成长力", "利润成长率", Needs::Nothing,
     [](const Reports& r) {
       // Growth rates are relative to last year. When last year's profit statement is absent its
       // lines read 0, the division fails and the cell stays empty.
       return divide(r.p.line(支付利息前利润) - r.pp.line(支付利息前利润), r.pp.line(支付利息前利润));
     }},
    {"成长力", "净资产成长率", Needs::BalanceSheet,
     [](const Reports& r) { return divide(r.t.所有者权益 - r.pt.所有者权益, r.pt.所有者权益); }},
    {"安定力", "流动比率", Needs::Nothing, [](const Reports& r) { return divide(r.t.流动资产, r.t.流动负债); }},
    {"安定力", "速动比率", Needs::Nothing,
     [](const Reports& r) { return divide(r.b.line(b::现金) + r.b.line(b::应收款), r.t.流动负债); }},
    {"安定力", "固定资产适配率", Needs::Nothing,
     [](const Reports& r) { return divide(r.t.固定资产, r.t.所有者权益 + r.b.line(b::长期借款)); }},
    {"安定力", "资产负债率", Needs::Nothing, [](const Reports& r) { return divide(r.t.负债合计, r.t.资产合计); }},
    {"活动力", "应收账款周转率", Needs::BalanceSheet,
     [](const Reports& r) { return divide(r.p.line(净利润), (r.b.line(b::应收款) + r.pb.line(b::应收款)) / 2); }},
    {"活动力", "存货周转率", Needs::BalanceSheet,
     [](const Reports& r) { return divide(r.p.line(直接成本), (r.b.line(b::成品) + r.pb.line(b::成品)) / 2); }},
    {"活动力", "固定资产周转率", Needs::BalanceSheet,
     [](const Reports& r) { return divide(r.p.line(净利润), (r.t.固定资产 + r.pt.固定资产) / 2); }},
    {"活动力", "总资产周转率", Needs::ProfitStatement,
     [](const Reports& r) { return divide(r.p.line(销售收入), (r.t.资产合计 + r.pt.资产合计) / 2); }},
}};

}  // namespace

// Column 0 holds the group, column 1 the indicator name, column 2 (kAverageColumn) the average,
// and columns 3 onward one company each in the given order.
void 五力分析表格初始化(core::TextGrid& grid, const std::vector<std::string>& companies) {
  // Two companies give 5 columns: 0 to 2 fixed and 3, 4 for the companies.
  const int columns = int(companies.size()) + 3;
  grid = core::TextGrid(kFiveForceRows, columns);
  grid.fixedRows = 1;
  grid.fixedColumns = 2;
  // Every column starts at width 1050; only the indicator-name column is then widened to 2000.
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

// Writes only the rows of the given column and leaves the others untouched, so company columns can
// be filled in any order.
void 五力分析计算(core::TextGrid& grid, int column, const Report& profit, const Report& previousProfit,
                  const Report& balance, const Report& previousBalance) {
  // Totals of an absent balance sheet are built from lines that all read 0.
  const Reports reports{profit, previousProfit, balance, previousBalance, totalsOf(balance), totalsOf(previousBalance)};
  for (int row = 1; row <= kFiveForceIndicators; ++row) {
    const Indicator& indicator = kIndicators[row - 1];
    // Only the Needs flag blocks a formula. An indicator marked Nothing is still computed when a
    // report is absent; its lines then read 0 and usually give a zero denominator.
    const bool missing = (indicator.needs == Needs::BalanceSheet && !balance.present()) ||
                         (indicator.needs == Needs::ProfitStatement && !profit.present());
    const std::optional<double> value = missing ? std::nullopt : indicator.formula(reports);
    // A fraction of 0.253 is written as "25.3%".
    grid.setText(row, column, value ? formatPercent(*value, 1) : std::string());
  }
}

// Works on the text of the grid, so it averages the rounded values exactly as they are shown.
void 五力分析平均值(core::TextGrid& grid) {
  // The row < rows() check keeps the loop inside a grid smaller than the standard layout.
  for (int row = 1; row <= kFiveForceIndicators && row < grid.rows(); ++row) {
    double sum = 0;
    int count = 0;
    for (int column = 3; column < grid.columns(); ++column) {
      const std::string& text = grid.text(row, column);
      if (text.empty()) continue;
      ++count;
      // Drops the trailing '%' before reading. For example, "25.3%" and "10.1%" sum to 35.4; 35.4
      // / 2 / 100 = 0.177, written "17.7%".
      sum += core::readNumber(std::string_view(text).substr(0, text.size() - 1));
    }
    grid.setText(row, kAverageColumn, count == 0 ? std::string() : formatPercent(sum / count / 100, 1));
  }
}

core::TextGrid 财务五力分析(db::Connection& connection, const std::string& year,
                            const std::vector<std::string>& companies) {
  // Last year's reports supply the growth rates and the two-year averages.
  const std::string previous = core::yearBefore(year);
  StoredReports reports;
  // One query per table covers both years for all companies; every find below reads from memory.
  reports.load(connection, ReportTable::Profit, {year, previous});
  reports.load(connection, ReportTable::Balance, {year, previous});
  core::TextGrid grid;
  五力分析表格初始化(grid, companies);
  for (size_t k = 0; k < companies.size(); ++k) {
    const std::string& c = companies[k];
    // find gives a non-present Report when a company has no row, or more than one row, for that
    // table and year.
    五力分析计算(grid, int(k) + 3, reports.find(ReportTable::Profit, c, year),
                 reports.find(ReportTable::Profit, c, previous), reports.find(ReportTable::Balance, c, year),
                 reports.find(ReportTable::Balance, c, previous));
  }
  五力分析平均值(grid);
  return grid;
}

}  // namespace analysis
