#include "analysis/MarketAnalysis.h"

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
  // One statement per table for all companies; a company's group holds exactly the rows its own
  // query would sum, so a NULL column sum still makes its advertising 0.
  std::map<std::string, double> advertising;
  db::Recordset ads = connection.query(
      "select 公司,isnull(sum(CONVERT(float, P1))+sum(CONVERT(float, P2))+sum(CONVERT(float, P3))+sum(CONVERT(float, "
      "P4))+sum(CONVERT(float,ISO9000))+sum(CONVERT(float, ISO14000)),0) From 广告费  where 年度='" +
      y + "' group by 公司");
  for (size_t r = 0; r < ads.rowCount(); ++r) advertising[codeKey(ads.text(r, 0))] += ads.number(r, 1);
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
