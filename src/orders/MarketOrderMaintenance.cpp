/*
 * Keeps Grid1 mirrored on the 市场订单 table. load queries the orders, optionally filtered, into rows
 * 1 to n and leaves one empty row at the end, which add fills. add, modify and remove write the
 * database first and then patch the grid in place instead of reloading. Each then recomputes the
 * totals with 合计计算. select records the order number that modify writes to. search builds an
 * accumulating condition in condition_, searchCounter_ tells a first search from a narrowing one,
 * and reset clears both.
 */
#include "orders/MarketOrderMaintenance.h"

#include <algorithm>

#include "core/Codes.h"
#include "core/Numeric.h"
#include "db/Quote.h"

namespace orders {

namespace {

// Column 0 is the serial number. Columns 1 to 11 follow the order of showOrder's values and of
// load's mapping from the result set.
const char* const kHeaders[MarketOrderMaintenance::kColumns] = {"序号", "订单号", "产品", "数量", "单价", "总额",
                                                                "账期", "交货期", "市场", "年度", "9K",   "14K"};
// Column widths in twips.
const int kWidths[MarketOrderMaintenance::kColumns] = {500, 1100, 600, 600, 600, 600, 600, 900, 600, 600, 540, 540};

// The n-th character (from 0) of a UTF-8 text, "" past its end.
std::string character(const std::string& text, size_t n) {
  size_t i = 0;
  for (size_t k = 0; i < text.size(); ++k) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    // The byte count comes from the lead byte: below 0x80 one byte, below 0xE0 two, below 0xF0
    // three, otherwise four. For "1LP10116", n = 2 gives "P".
    size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (k == n) return text.substr(i, length);
    i += length;
  }
  return {};
}

// Flags are stored as "1" or empty text, and select reads them back by comparing with "1".
std::string flag(bool on) { return on ? "1" : ""; }

}  // namespace

const std::vector<std::string>& MarketOrderMaintenance::categories() {
  static const std::vector<std::string> list{"年度", "市场", "账期", "产品", "条件1", "条件2", "条件3"};
  return list;
}

std::vector<std::string> MarketOrderMaintenance::categoryValues(const std::string& category, int years) {
  if (category == "年度") {
    std::vector<std::string> values;
    for (int y = 1; y <= years; ++y) values.push_back(std::to_string(y));
    return values;
  }
  if (category == "市场") {
    std::vector<std::string> values;
    for (const auto& market : core::markets()) values.push_back(market.name);
    return values;
  }
  if (category == "账期") return {"0", "1", "2", "3", "4"};
  if (category == "产品") return {core::products().begin(), core::products().end()};
  // The blank item finds the orders whose column is empty: the database ignores trailing blanks.
  // Every delivery condition the order generation writes, 全年 being the empty one.
  if (category == "条件1") return {" ", "1季度", "2季度", "3季度", "4季度", "1-2季度", "1-3季度"};
  if (category == "条件2" || category == "条件3") return {" ", "1"};
  return {};
}

void MarketOrderMaintenance::左侧初始化() {
  Grid1.resize(0, 0);
  // The two rows are the header and the empty row that add fills.
  Grid1.resize(2, kColumns);
  Grid1.fixedRows = 1;
  Grid1.fixedColumns = 0;
  for (int c = 0; c < kColumns; ++c) {
    Grid1.setText(0, c, kHeaders[c]);
    Grid1.cell(0, c).align = core::Align::Center;
    Grid1.columnWidths[c] = kWidths[c];
  }
}

void MarketOrderMaintenance::载入订单数据() { load({}); }

void MarketOrderMaintenance::load(const std::string& where) {
  // Without a condition every order is loaded. Rows are always ordered by 订单号.
  auto rs = connection_.query("select *  from 市场订单 " + (where.empty() ? std::string() : "where " + where) +
                              " order by 订单号");
  左侧初始化();
  const int rows = static_cast<int>(rs.rowCount());
  // The rows are the header, one per order, and the trailing empty row.
  Grid1.resize(rows + 2, kColumns);
  for (int k = 1; k <= rows; ++k) {
    Grid1.setText(k, 0, std::to_string(k));
    // Grid columns 1 to 9 take result columns 0 to 8 in the column order add inserts. Result
    // columns 9 to 12, the four empty texts of an insert, are skipped, and 13 and 14 are the two
    // ISO flags.
    for (int c = 1; c <= 9; ++c) Grid1.setText(k, c, rs.text(k - 1, c - 1));
    Grid1.setText(k, 10, rs.text(k - 1, 13));
    Grid1.setText(k, 11, rs.text(k - 1, 14));
  }
  合计计算();
}

void MarketOrderMaintenance::合计计算() {
  quantityTotal_ = 0;
  amountTotal_ = 0;
  // Column 3 is 数量 and column 5 is 总额, summed over every row below the header, the trailing empty
  // row included.
  for (int r = 1; r < Grid1.rows(); ++r) {
    quantityTotal_ += Grid1.number(r, 3);
    amountTotal_ += Grid1.number(r, 5);
  }
}

std::optional<MarketOrder> MarketOrderMaintenance::select(int row) {
  // The header row and rows outside the grid give nothing. The trailing empty row gives an order
  // with empty fields.
  if (row < 1 || row >= Grid1.rows()) return std::nullopt;
  MarketOrder order;
  order.number = Grid1.text(row, 1);
  order.product = Grid1.text(row, 2);
  order.quantity = Grid1.text(row, 3);
  order.price = Grid1.text(row, 4);
  order.total = Grid1.text(row, 5);
  order.term = Grid1.text(row, 6);
  order.delivery = Grid1.text(row, 7);
  order.market = Grid1.text(row, 8);
  order.year = Grid1.text(row, 9);
  order.iso9000 = Grid1.text(row, 10) == "1";
  order.iso14000 = Grid1.text(row, 11) == "1";
  selectedNumber_ = order.number;
  // An empty number, as the trailing empty row gives, leaves no selection, so a later modify is
  // refused.
  selected_ = !order.number.empty();
  return order;
}

void MarketOrderMaintenance::checkComplete(const MarketOrder& o) const {
  // 条件1, 市场, 年度 and the flags may be empty here. add checks 年度 and 市场 against the number later.
  for (const std::string* field : {&o.number, &o.product, &o.quantity, &o.price, &o.total, &o.term})
    if (field->empty()) throw MaintenanceRefusal(kIncomplete, kIncompleteTitle);
}

void MarketOrderMaintenance::checkNumbers(const MarketOrder& o) const {
  const std::pair<const char*, const std::string*> fields[] = {
      {"数量", &o.quantity}, {"单价", &o.price}, {"总额", &o.total}, {"账期", &o.term}};
  // Each of the four must parse as a plain number. For example, 数量 "12a" is refused with a message
  // naming 数量 and the text.
  for (const auto& [name, value] : fields)
    if (!core::readPlainNumber(*value))
      throw MaintenanceRefusal(std::string(name) + "“" + *value + "”不是数字，请修改");
}

void MarketOrderMaintenance::showOrder(int row, const MarketOrder& o) {
  const std::string values[] = {o.number,   o.product, o.quantity, o.price,         o.total,         o.term,
                                o.delivery, o.market,  o.year,     flag(o.iso9000), flag(o.iso14000)};
  for (int c = 1; c < kColumns; ++c) Grid1.setText(row, c, values[c - 1]);
}

int MarketOrderMaintenance::rowOf(const std::string& number) const {
  for (int r = 1; r < Grid1.rows(); ++r)
    if (!number.empty() && Grid1.text(r, 1) == number) return r;
  return -1;
}

void MarketOrderMaintenance::removeRow(int row) {
  for (int r = row; r + 1 < Grid1.rows(); ++r)
    for (int c = 0; c < kColumns; ++c) Grid1.cell(r, c) = Grid1.cell(r + 1, c);
  Grid1.resize(Grid1.rows() - 1, kColumns);
}

void MarketOrderMaintenance::add(const MarketOrder& o) {
  checkComplete(o);
  checkNumbers(o);
  // The number encodes year, market letter and product. For "1LP10116", the year must be 1, the
  // market's letter L and the product P1.
  if (character(o.number, 0) != o.year) throw MaintenanceRefusal(kYearMismatch);
  auto market = core::marketByName(o.market);
  // A market name that is not found is refused with the same message as a wrong letter.
  if (!market || character(o.number, 1) != market->letter) throw MaintenanceRefusal(kMarketMismatch);
  if (character(o.number, 2) + character(o.number, 3) != o.product) throw MaintenanceRefusal(kProductMismatch);
  if (!connection_.query("select * from 市场订单 where 订单号=" + db::quote(o.number)).empty())
    throw MaintenanceRefusal(kDuplicate);

  // The 15 values are the nine fields, four empty texts and the two flags, in the table's column
  // order.
  connection_.execute("insert into  市场订单 values(" + db::quote(o.number) + "," + db::quote(o.product) + "," +
                      db::quote(o.quantity) + "," + db::quote(o.price) + "," + db::quote(o.total) + "," +
                      db::quote(o.term) + "," + db::quote(o.delivery) + "," + db::quote(o.market) + "," +
                      db::quote(o.year) + ",'','','',''," + db::quote(flag(o.iso9000)) + "," +
                      db::quote(flag(o.iso14000)) + ")");

  // The new order takes the empty last row, and a new empty row follows it.
  const int row = Grid1.rows() - 1;
  // Before the resize the grid has one row per order plus the header and the empty row, so the row
  // index is the new serial number.
  Grid1.setText(row, 0, std::to_string(row));
  showOrder(row, o);
  // Growing by one row puts a fresh empty row after the new order.
  Grid1.resize(row + 2, kColumns);
  合计计算();
}

void MarketOrderMaintenance::modify(const MarketOrder& o) {
  checkComplete(o);
  // Completeness is checked before the selection. The target is selectedNumber_, so a number
  // changed in the editor is ignored.
  if (!selected_) throw MaintenanceRefusal(kNoOrder, kIncompleteTitle);
  checkNumbers(o);
  const std::string& number = selectedNumber_;
  // The order number never changes: the columns of the selected order are written, all or none.
  db::Transaction transaction(connection_);
  connection_.execute("update 市场订单 set 产品=" + db::quote(o.product) + ",数量=" + db::quote(o.quantity) +
                      ",单价=" + db::quote(o.price) + ",总额=" + db::quote(o.total) + ",账期=" + db::quote(o.term) +
                      ",条件1=" + db::quote(o.delivery) + ",条件2=" + db::quote(flag(o.iso9000)) +
                      ",条件3=" + db::quote(flag(o.iso14000)) + ",市场=" + db::quote(o.market) +
                      ",年度=" + db::quote(o.year) + " where 订单号=" + db::quote(number));
  transaction.commit();

  // A selected order not shown in the grid, for example after a narrowing search, changes only in
  // the database. rowOf then gives -1.
  int row = rowOf(number);
  if (row > 0) {
    MarketOrder shown = o;
    // The grid keeps showing the stored number, not whatever the editor's number field holds.
    shown.number = number;
    showOrder(row, shown);
  }
  合计计算();
}

void MarketOrderMaintenance::remove(const std::string& number) {
  if (number.empty()) throw MaintenanceRefusal(kNoOrder, kIncompleteTitle);
  db::Transaction transaction(connection_);
  // An order deleted already (or by another window meanwhile) is not reported deleted again.
  const bool exists = !connection_.query("select 订单号 from 市场订单 where 订单号=" + db::quote(number)).empty();
  if (exists) connection_.execute("delete from 市场订单  where 订单号=" + db::quote(number));
  transaction.commit();
  // The rows showing the number go, whichever row was selected before.
  for (int row = rowOf(number); row > 0; row = rowOf(number)) removeRow(row);
  // The selection is cleared only when the deleted order was the selected one.
  if (number == selectedNumber_) {
    selectedNumber_.clear();
    selected_ = false;
  }
  合计计算();
  // The refusal comes after the grid and totals are updated, so the vanished order's rows are gone
  // even when it is reported.
  if (!exists) throw MaintenanceRefusal(noLongerExists(number));
}

void MarketOrderMaintenance::search(const std::string& category, const std::string& value) {
  const auto& list = categories();
  if (value.empty() || std::find(list.begin(), list.end(), category) == list.end())
    throw MaintenanceRefusal(kBadCondition);
  // category can only be one of the fixed names, and value is always quoted.
  std::string term = category + "=" + db::quote(value);
  // The first search uses its term alone. Later searches join the term to the accumulated
  // condition with and. For example, 年度 1 then 产品 P2 loads only orders matching both.
  std::string condition = searchCounter_ == 1 ? term : condition_ + "  and  " + term;
  load(condition);
  // The condition and the counter change only after load succeeds, so a db::Error keeps the
  // previous search state.
  condition_ = condition;
  ++searchCounter_;
}

void MarketOrderMaintenance::reset() {
  // If the reload throws, the accumulated condition and the counter stay as they were.
  load({});
  condition_.clear();
  searchCounter_ = 1;
}

}  // namespace orders
