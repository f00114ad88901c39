#include "orders/OrderCards.h"

#include <algorithm>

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
  return sql + " order by 年度,i市场,产品,订单号";
}

std::string certificationText(const std::string& condition2, const std::string& condition3) {
  return std::string(condition2 == "1" ? "9K" : "") + "  " + (condition3 == "1" ? "14K" : "");
}

int exportOrderCards(db::Connection& connection, const CardFilter& filter, const std::filesystem::path& templateFile,
                     const std::filesystem::path& target) {
  auto orders = connection.query(cardQuery(filter));
  auto book = sheet::Workbook::open(templateFile);
  auto& cards = book.sheet(card::kSheet);
  const int count = static_cast<int>(orders.rowCount());
  // One block per pair of cards; the template's block is the last, the others are copies of it
  // inserted above it in one pass.
  const int blocks = (count + 1) / 2;
  if (blocks > 1) cards.insertCopiedRows(card::kFirstRow, card::kBlockRows, card::kFirstRow, blocks - 1);
  for (int k = 0; k < count; ++k) {
    auto value = [&](const char* column) { return orders.text(k, column); };
    auto write = [&](card::Place place, const std::string& text) {
      cards.setText(card::rowOf(k, place), card::columnOf(k, place), text);
    };
    write(card::kYear, "第 " + value("年度") + " 年");
    write(card::kMarket, value("市场") + "市场");
    write(card::kNumber, value("订单号"));
    write(card::kQuantity, value("数量"));
    write(card::kProduct, value("产品"));
    write(card::kPrice, value("单价"));
    write(card::kPriceUnit, card::kPriceUnitText);
    write(card::kTotal, value("总额"));
    write(card::kTotalUnit, card::kTotalUnitText);
    write(card::kTerm, value("账期") + " Q");
    write(card::kCertification, certificationText(value("条件2"), value("条件3")));
  }
  // A card place left over in the last block (an odd number of cards, or none at all) would
  // print as an empty frame: it is cleared to blank paper.
  for (int k = count; k < 2 * std::max(blocks, 1); ++k)
    cards.clearRange(card::rowOf(k, card::kYear), card::columnOf(k, card::kYear),
                     card::rowOf(k, card::kYear) + card::kCardRows - 1, card::columnOf(k, card::kCardRight));
  book.save(target);
  return count;
}

}  // namespace orders
