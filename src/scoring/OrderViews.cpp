/*
 * Reads one year's advertising and order sums for all companies into maps and lays them out as the
 * statistics grid. It also builds one company's order list from a filter statement, with delivery
 * and due quarters and a totals row. buildViewOrderGrid calls fetchYear once and then only looks
 * up its maps, keyed by codeKey of the company, the trimmed market name and the product, so the
 * heading texts written by writeHeadings act as the keys for each column. Columns 0 and 1 hold
 * company and item, market blocks of four product columns start at 3 with separators at 2, 7, 12,
 * 17, 22 and 27, and column 28 holds totals.
 */
#include "scoring/OrderViews.h"

#include <array>
#include <map>
#include <tuple>

#include "core/Codes.h"
#include "core/Numeric.h"
#include "core/Quarter.h"
#include "core/Text.h"
#include "db/Quote.h"

namespace scoring {

namespace {

// Separator columns and rows: thin, but still a visible line at 15 twips a pixel.
constexpr int kSeparatorTwips = 30;
// Rows 0 and 1 hold the market and product headings; company blocks start at row 2.
constexpr int kHeadingRows = 2;
// Captions of the three data rows of a company block: advertising, order amount, order quantity.
const std::array<const char*, 3> kItems{"广告", "总额", "数量"};

// Matches columns 2, 7, 12, 17, 22 and 27: one before each four-column market block starting at 3
// + 5m, and one after the last block.
bool isSeparatorColumn(int column) { return column >= 2 && column <= 27 && (column - 2) % 5 == 0; }

// Keys as the database compares them: codes (and products) by core::codeKey, markets without
// blanks.
using core::codeKey;

// Zero, a null sum and a missing row all show as the empty cell.
std::string figure(double value) { return value == 0 ? std::string() : core::formatNumber(value); }

// All figures of a year, keyed the way the grid looks them up: advertising rows by (company,
// market), order amount and quantity sums by (company, market, product), and per-company totals of
// advertising and of orders.
struct YearFigures {
  std::map<std::pair<std::string, std::string>, db::Row> advertising;  // first row per company, market
  std::map<std::tuple<std::string, std::string, std::string>, std::pair<double, double>> orders;
  std::map<std::string, double> advertisingTotals;
  std::map<std::string, std::pair<double, double>> orderTotals;
};

// Four statements for the whole year instead of two per cell.
YearFigures fetchYear(db::Connection& connection, const std::string& year) {
  const std::string y = db::escape(year);
  YearFigures f;
  db::Recordset ads = connection.query("select 公司,市场,P1,P2,P3,P4 from 广告费 where 年度='" + y + "'");
  for (size_t r = 0; r < ads.rowCount(); ++r)
    f.advertising.emplace(std::make_pair(codeKey(ads.text(r, 0)), core::trim(ads.text(r, 1))), ads.row(r));
  db::Recordset orders = connection.query("select 选择公司,市场,产品,sum(总额),sum(数量) from 市场订单 where 年度='" +
                                          y + "' group by 选择公司,市场,产品");
  for (size_t r = 0; r < orders.rowCount(); ++r) {
    // The sums are added with +=, so grouped rows whose codes map to the same key are merged.
    auto& sums = f.orders[{codeKey(orders.text(r, 0)), core::trim(orders.text(r, 1)), codeKey(orders.text(r, 2))}];
    sums.first += orders.number(r, 3);
    sums.second += orders.number(r, 4);
  }
  db::Recordset adTotals =
      connection.query("select 公司,sum(P1+P2+P3+P4) from 广告费 where 年度='" + y + "' group by 公司");
  for (size_t r = 0; r < adTotals.rowCount(); ++r)
    f.advertisingTotals[codeKey(adTotals.text(r, 0))] += adTotals.number(r, 1);
  db::Recordset orderTotals =
      connection.query("select 选择公司,sum(总额),sum(数量) from 市场订单 where 年度='" + y + "' group by 选择公司");
  for (size_t r = 0; r < orderTotals.rowCount(); ++r) {
    auto& sums = f.orderTotals[codeKey(orderTotals.text(r, 0))];
    sums.first += orderTotals.number(r, 1);
    sums.second += orderTotals.number(r, 2);
  }
  return f;
}

// The captions of columns 0, 1 and 28 span both heading rows; each market name is written over its
// four product columns, and the first of those cells spans four.
void writeHeadings(core::TextGrid& grid) {
  grid.setText(0, 0, "公司");
  grid.setText(1, 0, "公司");
  grid.setText(0, 1, "项目");
  grid.setText(1, 1, "项目");
  grid.setText(0, kViewOrderTotalColumn, "合计");
  grid.setText(1, kViewOrderTotalColumn, "合计");
  for (int column : {0, 1, kViewOrderTotalColumn}) grid.cell(0, column).rowSpan = 2;
  for (int m = 0; m < 5; ++m) {
    const int first = 3 + 5 * m;
    for (int p = 0; p < 4; ++p) {
      grid.setText(0, first + p, core::markets()[m].name);
      grid.setText(1, first + p, core::products()[p]);
    }
    grid.cell(0, first).columnSpan = 4;
  }
  for (int row = 0; row < kHeadingRows; ++row)
    for (int column = 0; column < kViewOrderColumns; ++column) grid.cell(row, column).bold = true;
}

}  // namespace

std::vector<std::string> viewOrderYears(int yearCount) {
  std::vector<std::string> years;
  for (int y = 1; y <= yearCount; ++y) years.push_back("第" + std::to_string(y) + "年");
  return years;
}

int viewOrderYearIndex(const std::string& currentYear, int yearCount) {
  auto year = core::readPlainNumber(currentYear);
  // Only a whole number from 1 to yearCount selects a year: "3" with yearCount 6 gives index 2,
  // while "2.5", "0", "7" or plain text give 0.
  if (!year || *year != double(long(*year)) || *year < 1 || *year > yearCount) return 0;
  return int(*year) - 1;
}

core::TextGrid buildViewOrderGrid(db::Connection& connection, const std::vector<std::string>& companies,
                                  const std::string& year) {
  const YearFigures f = fetchYear(connection, year);
  // Four rows per company (广告, 总额, 数量 and a separator); with 6 companies that is 2 + 24 = 26 rows.
  const int rows = kHeadingRows + 4 * int(companies.size());
  core::TextGrid grid(rows, kViewOrderColumns);
  grid.fixedRows = kHeadingRows;
  grid.fixedColumns = 2;
  writeHeadings(grid);
  // Widths and heights are in twips; the separator columns and rows are narrowed to
  // kSeparatorTwips further down.
  grid.columnWidths.assign(kViewOrderColumns, 600);
  for (int column : {0, 1, kViewOrderTotalColumn}) grid.columnWidths[column] = 800;
  grid.rowHeights.assign(rows, 360);
  grid.rowHeights[0] = grid.rowHeights[1] = 650;

  for (size_t k = 0; k < companies.size(); ++k) {
    // Company k starts at row 2 + 4k; its data rows are r to r + 2, and r + 3 is the separator
    // row.
    const int r = kHeadingRows + 4 * int(k);
    const std::string& c = companies[k];
    const std::string key = codeKey(c);
    for (int i = 0; i < 3; ++i) {
      grid.setText(r + i, 0, c);
      grid.setText(r + i, 1, kItems[i]);
      grid.cell(r + i, 0).bold = true;
      grid.cell(r + i, kViewOrderTotalColumn).bold = true;
    }
    for (int column = 2; column < kViewOrderColumns; ++column) {
      grid.cell(r + 1, column).foreground = kRed;
      // Every second company (k = 1, 3, …) gets a grey background over its three data rows.
      if ((k + 1) % 2 == 0)
        for (int i = 0; i < 3; ++i) grid.cell(r + i, column).background = kEvenCompanyGrey;
    }
    for (int column = 3; column < kViewOrderTotalColumn; ++column) {
      if (isSeparatorColumn(column)) continue;
      // The heading texts double as lookup keys: the market name from row 0 and the product from
      // row 1.
      const std::string& market = grid.text(0, column);
      const std::string& product = grid.text(1, column);
      double advertising = 0;
      if (auto it = f.advertising.find({key, market}); it != f.advertising.end()) {
        // The product's digit picks the field after 公司 and 市场: "P1" gives field 2 and "P4" gives
        // field 5, matching the select list P1 to P4.
        const int productField = 2 + (product[1] - '1');
        const auto& field = it->second[productField];
        // A null field counts as 0 and so shows as an empty cell.
        advertising = field ? core::readNumber(*field) : 0;
      }
      std::pair<double, double> sums{0, 0};
      if (auto it = f.orders.find({key, market, product}); it != f.orders.end()) sums = it->second;
      grid.setText(r, column, figure(advertising));
      grid.setText(r + 1, column, figure(sums.first));
      grid.setText(r + 2, column, figure(sums.second));
    }
    auto adTotal = f.advertisingTotals.find(key);
    grid.setText(r, kViewOrderTotalColumn, figure(adTotal == f.advertisingTotals.end() ? 0 : adTotal->second));
    auto orderTotal = f.orderTotals.find(key);
    // A company with no orders in the year keeps both order total cells empty.
    if (orderTotal != f.orderTotals.end()) {
      grid.setText(r + 1, kViewOrderTotalColumn, figure(orderTotal->second.first));
      grid.setText(r + 2, kViewOrderTotalColumn, figure(orderTotal->second.second));
    }
  }
  // This runs after the data loop, so the blue overwrites the grey put on separator columns of
  // even companies.
  for (int column = 2; column <= 27; ++column) {
    if (!isSeparatorColumn(column)) continue;
    grid.columnWidths[column] = kSeparatorTwips;
    for (int row = kHeadingRows; row < rows; ++row) grid.cell(row, column).background = kSeparatorBlue;
  }
  for (int row = kHeadingRows; row < rows; ++row) {
    // Rows 5, 9, 13, … are the r + 3 separator rows, those with row − 1 divisible by 4.
    if ((row - 1) % 4 != 0) continue;
    grid.rowHeights[row] = kSeparatorTwips;
    for (int column = 2; column < kViewOrderColumns; ++column) grid.cell(row, column).background = kSeparatorBlue;
  }
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < kViewOrderColumns; ++column) grid.cell(row, column).align = core::Align::Center;
  return grid;
}

std::string clickedCompany(const core::TextGrid& grid, int row, int column) {
  // Heading rows and cells outside the grid select nothing.
  if (row < grid.fixedRows || row >= grid.rows() || column < 0 || column >= grid.columns()) return {};
  // Empty cells and zeros read as 0 and select nothing; any other figure returns the company code
  // from column 0 of the row.
  if (core::readNumber(grid.text(row, column)) == 0) return {};
  return grid.text(row, 0);
}

const char* filterCaption(OrderFilter filter) {
  switch (filter) {
    case OrderFilter::Undelivered:
      return "未交付订单";
    case OrderFilter::Delivered:
      return "已交付订单";
    case OrderFilter::Defaulted:
      return "违约订单";
    case OrderFilter::All:
      return "全部订单";
  }
  return "";
}

std::string companyOrdersQuery(const std::string& company, const std::string& year, OrderFilter filter) {
  const std::string c = db::escape(company), y = db::escape(year);
  // Defaulted orders are those whose 订单号 is listed in 违约情况 for this company and year, whatever
  // 选择公司 the order carries.
  const std::string defaulted = "订单号 IN (SELECT 订单号 FROM 违约情况 where 公司='" + c + "' and 年度='" + y + "')";
  std::string condition;
  switch (filter) {
    case OrderFilter::Undelivered:
      // An empty 开始时间 marks an order not yet delivered; Delivered takes the non-empty ones.
      condition = "where 选择公司='" + c + "' and 开始时间='' and 年度='" + y + "'";
      break;
    case OrderFilter::Delivered:
      condition = "where 选择公司='" + c + "' and 开始时间<>'' and 年度='" + y + "'";
      break;
    case OrderFilter::Defaulted:
      condition = "where " + defaulted;
      break;
    case OrderFilter::All:
      // All combines the company's own orders of the year with its defaulted ones.
      condition = "where (选择公司='" + c + "' and 年度='" + y + "') or (" + defaulted + ")";
      break;
  }
  // 开始时间 and 账期 are read as numbers here in the program: the companies' programs write them,
  // and a text that is no number would fail a conversion on a server. The order number makes the
  // order total.
  return "select 订单号,产品,数量,单价,总额,账期,条件1,完毕标志,开始时间,条件2,条件3,市场 from 市场订单 " + condition +
         " order by 产品,(case when 市场='本地' then 1 when 市场='区域' then 2 when 市场='国内' then 3 when "
         "市场='亚洲' then 4 when 市场='国际' then 5 end ),订单号";
}

std::string deliveryQuarters(const std::string& condition1) {
  std::string quarters = core::trim(condition1);
  // No 条件1 means delivery in any quarter of the year.
  if (quarters.empty()) return "1-4Q";
  const std::string suffix = "季度";
  // The trailing 季度 is stripped only when the text ends with it: "3季度" gives "3Q", while "2" gives
  // "2Q".
  if (quarters.size() >= suffix.size() && quarters.compare(quarters.size() - suffix.size(), suffix.size(), suffix) == 0)
    quarters.erase(quarters.size() - suffix.size());
  return quarters + "Q";
}

core::TextGrid LoadCompanyOrders(db::Connection& connection, const std::string& company, const std::string& year,
                                 OrderFilter filter) {
  static const std::array<const char*, kOrderSeeColumns> headings{
      "序号", "订单号", "市场",     "产品",           "数量",    "单价",    "总额",
      "账期", "交货期", "到期时间", "应收账款已兑现", "ISO9000", "ISO14000"};
  db::Recordset orders = connection.query(companyOrdersQuery(company, year, filter));
  const int n = int(orders.rowCount());
  // Row 0 holds the headings, rows 1 to n the orders, and row n + 1 the totals.
  core::TextGrid grid(n + 2, kOrderSeeColumns);
  grid.fixedRows = 1;
  grid.fixedColumns = 1;
  // Wider than the classic 1000 twips for the order number, due time and certifications, which
  // would otherwise be cut at today's fonts.
  grid.columnWidths = {500, 1300, 600, 600, 600, 600, 800, 600, 800, 1300, 1500, 1000, 1000};
  grid.rowHeights.assign(n + 2, 360);
  for (int c = 0; c < kOrderSeeColumns; ++c) grid.setText(0, c, headings[c]);
  double amount = 0, quantity = 0;
  for (int i = 0; i < n; ++i) {
    const int row = i + 1;
    const size_t r = size_t(i);
    // 序号 counts from 1 in the order the statement returns the rows.
    grid.setText(row, 0, std::to_string(row));
    grid.setText(row, 1, orders.text(r, "订单号"));
    grid.setText(row, 2, orders.text(r, "市场"));
    grid.setText(row, 3, orders.text(r, "产品"));
    grid.setText(row, 4, orders.text(r, "数量"));
    grid.setText(row, 5, orders.text(r, "单价"));
    grid.setText(row, 6, orders.text(r, "总额"));
    grid.setText(row, 7, orders.text(r, "账期"));
    grid.setText(row, 8, deliveryQuarters(orders.text(r, "条件1")));
    const std::string delivered = orders.text(r, "开始时间");
    // Undelivered orders leave the due cell empty.
    if (!core::trim(delivered).empty()) {
      // Due: the quarter of delivery plus the payment term.
      double due = core::readNumber(delivered) + core::readNumber(orders.text(r, "账期"));
      // Example: delivered in 5 with 账期 3 gives 8 for QuarterText; roundHalfEven turns a
      // fractional sum into a whole number first.
      grid.setText(row, 9, core::QuarterText(static_cast<long long>(core::roundHalfEven(due))));
    }
    // Only a 完毕标志 of exactly "1" after trimming counts as collected; every other order shows × and
    // a red amount.
    const bool collected = core::trim(orders.text(r, "完毕标志")) == "1";
    grid.setText(row, 10, collected ? "√" : "×");
    grid.setText(row, 11, orders.text(r, "条件2"));
    grid.setText(row, 12, orders.text(r, "条件3"));
    if (!collected) grid.cell(row, 6).foreground = kRed;
    // Totals are read back from the grid cells, so they add up the figures as shown.
    amount += grid.number(row, 6);
    quantity += grid.number(row, 4);
  }
  const int totals = n + 1;
  grid.setText(totals, 0, "合计");
  // With no orders the totals row shows only its caption.
  if (n > 0) {
    grid.setNumber(totals, 6, amount);
    grid.setNumber(totals, 4, quantity);
  }
  for (int row = 0; row < grid.rows(); ++row)
    for (int column = 0; column < kOrderSeeColumns; ++column) grid.cell(row, column).align = core::Align::Center;
  return grid;
}

OrderDetails orderDetails(const core::TextGrid& list, int row) {
  OrderDetails d;
  // Heading rows and rows past the end give empty details; the totals row lies inside this range
  // and yields its own cells.
  if (row < list.fixedRows || row >= list.rows()) return d;
  d.订单号 = list.text(row, 1);
  d.产品 = list.text(row, 3);
  d.数量 = list.text(row, 4);
  d.总额 = list.text(row, 6);
  d.账期 = list.text(row, 7);
  d.到期时间 = list.text(row, 9);
  d.交货期 = list.text(row, 8);
  // The ISO fields hold the certificate name only when the 条件2 or 条件3 cell is exactly "1".
  d.iso9000 = list.text(row, 11) == "1" ? "ISO9000" : "";
  d.iso14000 = list.text(row, 12) == "1" ? "ISO14000" : "";
  return d;
}

std::string penaltyText() {
  std::string text = "B 交货时扣除该张订单总额的25%（取整）作为违约金";
  // Every "25" in the text becomes "20", and the search resumes after each replacement, so the
  // text states 20%.
  for (size_t at = text.find("25"); at != std::string::npos; at = text.find("25", at + 2)) text.replace(at, 2, "20");
  return text;
}

// The list is built once on the first call and returned by reference from then on.
const std::vector<std::string>& orderHelpTexts() {
  static const std::vector<std::string> texts{
      "交付订单，是获得销售收入的唯一办法，不过只能得到应收账款。如果急需资金，可以进行贴现业务。",
      "如果没有特别说明，变通订单可能在当年内任一季度交货。",
      "如果由于产能不够或其他原因，导致本年不能交货，企业为此应受到以下处罚", "A 因不守信用市场地位下降一级；"};
  return texts;
}

}  // namespace scoring
