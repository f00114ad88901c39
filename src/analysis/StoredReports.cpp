/*
 * Fetches report rows with one IN query per table and keeps them keyed by table, company code key
 * and normalised year. Column 0 of a row is the company, column 1 the year and the rest the
 * numbered lines. load counts the rows per key and keeps the lines of the first row only; find
 * returns a present Report only for a key with exactly one row.
 */
#include "analysis/StoredReports.h"

#include <algorithm>
#include <tuple>

#include "core/BalanceSheet.h"
#include "core/Numeric.h"
#include "db/Quote.h"

namespace analysis {

namespace {

const char* tableName(ReportTable table) {
  switch (table) {
    case ReportTable::Expense:
      return "T综合费用明细表";
    case ReportTable::Profit:
      return "T利润表";
    case ReportTable::Balance:
      return "T资产负债表";
  }
  return "";
}

// Both load and find pass years through this same conversion, so their keys agree however the year
// text is written.
std::string yearKey(const std::string& year) { return core::formatNumber(core::readNumber(year)); }

}  // namespace

double Report::line(int n) const {
  // An absent report and an out-of-range line number both read 0 instead of failing.
  if (!present_ || n < 1 || n > int(lines_.size())) return 0;
  return lines_[n - 1];
}

BalanceTotals totalsOf(const Report& b) {
  using namespace balance;
  BalanceTotals t{};
  t.流动资产 = b.line(现金) + b.line(应收款) + b.line(在制品) + b.line(成品) + b.line(原料);
  t.固定资产 = b.line(土地和建筑) + b.line(机器与设备) + b.line(在建工程);
  t.资产合计 = t.流动资产 + t.固定资产;
  t.流动负债 = b.line(短期借款) + b.line(应付账款) + b.line(应交税费) + b.line(一年到期长债);
  t.负债合计 = b.line(长期借款) + t.流动负债;
  t.所有者权益 = core::ownersEquity(b.line(股东资本), b.line(利润留存), b.line(年度净利));
  return t;
}

void StoredReports::load(db::Connection& connection, ReportTable table, const std::vector<std::string>& years,
                         const std::string& company) {
  if (years.empty()) return;
  std::string in;
  for (const auto& y : years) in += (in.empty() ? "" : ",") + db::quote(y);
  std::string sql = std::string("select * from ") + tableName(table) + " where 经营年度 in (" + in + ")";
  if (!company.empty()) sql += " and 公司名称=" + db::quote(company);
  db::Recordset rows = connection.query(sql);
  for (size_t r = 0; r < rows.rowCount(); ++r) {
    Entry& entry = entries_[{table, codeKey(rows.text(r, 0)), yearKey(rows.text(r, 1))}];
    // A second row for the same key only raises the count to 2, and find then treats that report
    // as absent.
    if (++entry.rows > 1) continue;
    for (size_t c = 2; c < rows.columnCount(); ++c) entry.lines.push_back(core::readNumber(rows.text(r, c)));
  }
}

Report StoredReports::find(ReportTable table, const std::string& company, const std::string& year) const {
  auto it = entries_.find({table, codeKey(company), yearKey(year)});
  // A count other than 1 yields a default Report, which is not present and whose lines read 0.
  if (it == entries_.end() || it->second.rows != 1) return Report();
  return Report(it->second.lines);
}

}  // namespace analysis
