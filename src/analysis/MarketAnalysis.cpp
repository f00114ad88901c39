#include "analysis/MarketAnalysis.h"

#include <algorithm>
#include <array>
#include <map>

#include "analysis/Formats.h"
#include "analysis/StoredReports.h"
#include "db/Quote.h"

namespace analysis {

std::string shareLabel(const std::string& company, double share) { return company + " " + formatPercent(share, 1); }

ChartData 市场占有率分析(db::Connection& connection, const std::string& year, const std::string& market) {
  ChartData chart;
  chart.kind = ChartKind::Pie;
  const std::string y = db::escape(year);
  db::Recordset total =
      connection.query("SELECT sum(CONVERT(float, 总额))  From 市场订单  where 年度='" + y + "'  and 选择公司<>'' ");
  const double whole = total.empty() ? 0 : total.number(0, 0);
  std::string sql = "SELECT 选择公司,sum(CONVERT(float, 总额))  From 市场订单  where 年度='" + y + "'  ";
  if (market != kAllMarkets) sql += "and 市场='" + db::escape(market) + "' ";
  sql += "and 选择公司<>'' group by 选择公司  order by  选择公司";
  db::Recordset sums = connection.query(sql);
  // One market's shares are of that market's business, so that its pie adds up to the whole.
  double base = whole;
  if (market != kAllMarkets) {
    base = 0;
    for (size_t r = 0; r < sums.rowCount(); ++r) base += sums.number(r, 1);
  }
  // Every taken order totals 0: nothing to divide by, so nothing to show.
  if (sums.empty() || whole == 0 || base == 0) return chart;
  chart.columns.push_back("");
  for (size_t r = 0; r < sums.rowCount(); ++r) {
    double share = sums.number(r, 1) / base;
    chart.series.push_back({sums.text(r, 0), {share}, {shareLabel(sums.text(r, 0), share)}});
  }
  return chart;
}

ChartData 投入产出分析(db::Connection& connection, const std::string& year, const std::vector<std::string>& companies) {
  const std::string y = db::escape(year);
  // One statement per table for all companies. The amounts are read as their leading numbers
  // here in the program: the companies' programs write them (the certifications as text), and a
  // text that is no number would fail a conversion on a server. As with one sum per column, a
  // company whose rows leave a column all NULL counts as no advertising.
  constexpr int kAmounts = 6;  // P1 … P4, ISO9000, ISO14000
  struct Spending {
    double total = 0;
    std::array<bool, kAmounts> written{};
  };
  std::map<std::string, Spending> spending;
  db::Recordset ads = connection.query("select 公司,P1,P2,P3,P4,ISO9000,ISO14000 From 广告费  where 年度='" + y + "'");
  for (size_t r = 0; r < ads.rowCount(); ++r) {
    Spending& s = spending[codeKey(ads.text(r, 0))];
    for (int c = 0; c < kAmounts; ++c) {
      if (ads.isNull(r, size_t(c + 1))) continue;
      s.total += ads.number(r, size_t(c + 1));
      s.written[size_t(c)] = true;
    }
  }
  std::map<std::string, double> advertising;
  for (const auto& [key, s] : spending)
    advertising[key] = std::all_of(s.written.begin(), s.written.end(), [](bool w) { return w; }) ? s.total : 0;
  std::map<std::string, double> sales;
  db::Recordset sold = connection.query(
      "SELECT 选择公司,isnull(sum(CONVERT(float, 总额)),0)  From 市场订单  where 年度='" + y + "' group by 选择公司");
  for (size_t r = 0; r < sold.rowCount(); ++r) sales[codeKey(sold.text(r, 0))] += sold.number(r, 1);

  ChartData chart;
  chart.kind = ChartKind::Bar;
  chart.columns.push_back("");
  for (const auto& company : companies) {
    const std::string key = codeKey(company);
    const double spent = advertising.count(key) ? advertising[key] : 0;
    const double value = spent == 0 ? 0 : (sales.count(key) ? sales[key] : 0) / spent;
    chart.series.push_back({company, {value}, {formatFixed(value, 1)}});
  }
  return chart;
}

}  // namespace analysis
