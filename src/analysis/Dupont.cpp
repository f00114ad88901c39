#include "analysis/Dupont.h"

#include <optional>

#include "analysis/Formats.h"
#include "core/Codes.h"
#include "core/Numeric.h"

namespace analysis {

namespace {

// The strict reading: only a text that is a number.
std::optional<double> strict(const std::string& text) { return core::readPlainNumber(text); }
// The lenient reading: anything else is 0.
double lenient(const std::string& text) { return core::readNumber(text); }

// A division that fails on a missing operand or a zero divisor.
std::optional<double> quotient(std::optional<double> a, std::optional<double> b) {
  if (!a || !b || *b == 0) return std::nullopt;
  return *a / *b;
}

}  // namespace

DupontTree dupontTree(const Report& p, const Report& b, const Report& previous) {
  DupontTree t;
  for (const char* name : kDupontLabels) t[name] = kNotComputed;
  t["L销售收入"] = "";
  t["L销售收入2"] = "";
  // A single value of an absent report is the empty text; sums count it as 0.
  auto single = [](const Report& r, int line) {
    return r.present() ? core::formatNumber(r.line(line)) : std::string();
  };

  using namespace profit;
  t["L销售收入3"] = single(p, 销售收入);
  t["L销售成本"] = single(p, 直接成本);
  t["L综合费用"] = single(p, 综合费用);
  t["L折旧"] = single(p, 折旧);
  t["L利息"] = single(p, 财务支出);
  t["L净利"] =
      core::formatNumber(p.line(销售收入) - p.line(直接成本) - p.line(综合费用) - p.line(折旧) - p.line(财务支出));
  t["L销售收入"] = t["L销售收入2"] = single(p, 销售收入);
  if (auto margin = quotient(strict(t["L净利"]), strict(t["L销售收入"]))) t["L销售净利率"] = formatFixed(*margin, 1);

  const BalanceTotals now = totalsOf(b);
  t["L现金"] = single(b, balance::现金);
  t["L应收账款"] = single(b, balance::应收款);
  t["L存货"] = core::formatNumber(b.line(balance::在制品) + b.line(balance::成品) + b.line(balance::原料));
  // The sheet's own totals: empty without a sheet of the year, like its single lines.
  t["L流动资产"] = b.present() ? core::formatNumber(now.流动资产) : std::string();
  t["L固定资产"] = b.present() ? core::formatNumber(now.固定资产) : std::string();
  t["L平均资产"] = formatFixed((now.资产合计 + totalsOf(previous).资产合计) / 2, 2);
  if (auto turnover = quotient(strict(t["L销售收入"]), strict(t["L平均资产"])))
    t["L总资产周转率"] = formatFixed(*turnover, 1);
  // The products use the texts as already rounded.
  t["L总资产收益率"] = core::formatNumber(lenient(t["L总资产周转率"]) * lenient(t["L销售净利率"]));
  if (b.present() && now.资产合计 != 0 && now.负债合计 != now.资产合计)
    t["L权益乘数"] = formatFixed(1 / (1 - now.负债合计 / now.资产合计), 3);
  t["L净资产收益率"] = core::formatNumber(lenient(t["L总资产收益率"]) * lenient(t["L权益乘数"]));
  for (const char* name : {"L销售净利率", "L总资产收益率", "L净资产收益率", "L总资产周转率"})
    if (auto value = strict(t[name])) t[name] = formatPercent(*value, 1);
  return t;
}

DupontTree 新杜邦分析法(db::Connection& connection, const std::string& company, const std::string& year) {
  const std::string previous = core::yearBefore(year);
  StoredReports reports;
  reports.load(connection, ReportTable::Profit, {year}, company);
  reports.load(connection, ReportTable::Balance, {year, previous}, company);
  return dupontTree(reports.find(ReportTable::Profit, company, year), reports.find(ReportTable::Balance, company, year),
                    reports.find(ReportTable::Balance, company, previous));
}

}  // namespace analysis
