/*
 * Reads every market order sorted by year, market, product and order number, and writes one row
 * per order into the order sheet of the manual-play template before saving the workbook under the
 * target name. All rows are inserted first as copies of the model row, then each is filled with
 * text.
 */
#include "orders/ManualPlayExport.h"

#include "orders/OrderCards.h"
#include "sheet/Workbook.h"

namespace orders {

std::string defaultManualPlayFileName(int yearCount, int companyCount) {
  // For 6 years and 10 companies this gives "6年_10组_手工4.0订单.xlsx".
  return std::to_string(yearCount) + "年_" + std::to_string(companyCount) + "组_手工4.0订单.xlsx";
}

int exportManualPlayOrders(db::Connection& connection, const std::filesystem::path& templateFile,
                           const std::filesystem::path& target) {
  auto orders = connection.query(
      "select 年度,市场,产品,订单号,数量,单价,总额,账期,条件1,条件2,条件3 from 市场订单 order by "
      "年度,市场,产品,订单号");
  auto book = sheet::Workbook::open(templateFile);
  auto& list = book.sheet(kManualPlaySheet);
  const int count = static_cast<int>(orders.rowCount());
  // Every order row starts as a copy of the model row 2, inserted above it in one pass.
  list.insertCopiedRows(2, 2, 2, count);
  for (int k = 1; k <= count; ++k) {
    // Order k goes to sheet row k + 1, so order 1 takes row 2 where the model row stood, while the
    // result set is read from index k - 1.
    const int r = k + 1;
    const size_t row = static_cast<size_t>(k - 1);
    auto value = [&](const char* column) { return orders.text(row, column); };
    list.setText(r, 1, std::to_string(k));
    list.setText(r, 2, value("年度"));
    list.setText(r, 3, value("市场"));
    list.setText(r, 4, value("产品"));
    list.setText(r, 5, value("数量"));
    list.setText(r, 6, value("单价"));
    list.setText(r, 7, value("总额"));
    list.setText(r, 8, value("账期"));
    // Column 9 joins 条件2 and 条件3 into one text; 条件1 is not written.
    list.setText(r, 9, certificationText(value("条件2"), value("条件3")));
    list.setText(r, 10, value("订单号"));
    // Column 11 is set empty so nothing the model row holds there survives in an order row.
    list.setText(r, 11, "");
  }
  book.save(target);
  return count;
}

}  // namespace orders
