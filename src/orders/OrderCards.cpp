#include "orders/OrderCards.h"

#include "db/Quote.h"
#include "sheet/Workbook.h"

namespace orders {

std::string cardQuery(const CardFilter& filter) {
  std::string sql =
      "select 年度,市场,产品,订单号,数量,单价,总额,账期,条件1,条件2,条件3,(case when 市场='本地' then 1 when "
      "市场='区域' then 2 when 市场='国内' then 3 when 市场='亚洲' then 4 when 市场='国际' then 5 end ) i市场 from "
      "市场订单 where 订单号<>''";
  if (!filter.year.empty()) sql += " and 年度=" + db::quote(filter.year);
  if (!filter.market.empty()) sql += " and 市场=" + db::quote(filter.market);
  if (!filter.product.empty()) sql += " and 产品=" + db::quote(filter.product);
  return sql + " order by 年度,i市场,产品";
}

std::string certificationText(const std::string& condition2, const std::string& condition3) {
  return std::string(condition2 == "1" ? "9K" : "") + "  " + (condition3 == "1" ? "14K" : "");
}

int exportOrderCards(db::Connection& connection, const CardFilter& filter, const std::filesystem::path& templateFile,
                     const std::filesystem::path& target) {
  auto orders = connection.query(cardQuery(filter));
  auto book = sheet::Workbook::open(templateFile);
  auto& cards = book.sheet(kCardSheet);
  const int count = static_cast<int>(orders.rowCount());
  // One block per pair of cards; the template's block is the last, the others are copies of it
  // inserted above it in one pass.
  const int blocks = (count + 1) / 2;
  if (blocks > 1) cards.insertCopiedRows(1, kCardBlockRows, 1, blocks - 1);
  for (int k = 0; k < count; ++k) {
    const int r = 1 + kCardBlockRows * (k / 2);
    const int c = k % 2 == 0 ? 3 : 8;
    auto value = [&](const char* column) { return orders.text(k, column); };
    cards.setText(r, c - 2, "第 " + value("年度") + " 年");
    cards.setText(r, c - 1, value("市场") + "市场");
    cards.setText(r, c, value("订单号"));
    cards.setText(r + 1, c, value("数量"));
    cards.setText(r + 1, c + 1, value("产品"));
    cards.setText(r + 2, c, value("单价"));
    cards.setText(r + 2, c + 1, "M/个");
    cards.setText(r + 3, c, value("总额"));
    cards.setText(r + 3, c + 1, "M");
    cards.setText(r + 4, c, value("账期") + " Q");
    cards.setText(r + 5, c, certificationText(value("条件2"), value("条件3")));
  }
  book.save(target);
  return count;
}

}  // namespace orders
