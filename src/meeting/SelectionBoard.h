#pragma once
// What the order selection board asks of the database: the year's orders of one market and
// product as the order list, and saving the companies typed into it.
#include <string>
#include <vector>

#include "core/TextGrid.h"
#include "db/Connection.h"

namespace meeting {

// The fields of an order on the board: the order list's columns, and in the same order the rows
// of an order card.
enum OrderColumn : int {
  kOrderNumber,
  kOrderQuantity,
  kOrderPrice,
  kOrderTotal,
  kOrderTerm,
  kOrderDelivery,  // 条件1
  kOrderCertification,
  kOrderCompany,  // the only field the teacher types into
  kOrderColumns
};
struct OrderField {
  const char* listCaption;  // the order list's header
  const char* cardCaption;  // the caption on a card
  int width;                // of the list's column, in twips: the list is read from a distance, in
                            // large type, every column as wide as its longest text
  bool editable;
};
inline constexpr OrderField kOrderFields[kOrderColumns] = {
    {"订单号", "单号", 1650, false}, {"数量", "数量", 840, false}, {"单价", "单价", 840, false},
    {"总额", "总额", 930, false},    {"账期", "账期", 840, false}, {"交货期", "交货期", 1050, false},
    {"认证", "认证", 1440, false},   {"公司", "公司", 1260, true},
};
inline constexpr int kOrderRowHeight = 450;  // twips

inline constexpr int kCardCount = 8;  // two rows of four order cards
inline constexpr int kCardCompanyRow = kOrderCompany;

// The cards serve contests of up to eight companies as long as the orders of the market and
// product fit on them; otherwise the board shows the order list, so no order is ever left out.
bool boardUsesCards(int companyCount, int orderCount);

// An order card: column 0 the fields' card captions 单号 … 公司, column 1 empty; row 0 is the
// header row and only the company cell (column 1) is editable.
core::TextGrid emptyOrderCard();
// The card of order-list row r (from 1): column 1 holds that row's eight values.
core::TextGrid orderCard(const core::TextGrid& orderList, int row);

// "9K", "14K", "9K + 14K" or "" as the board shows an order's certification requirement.
std::string boardCertificationText(const std::string& condition2, const std::string& condition3);

// The order list: a header row, then one row per order of the year, market and product, by order
// number, in the columns of kOrderFields (their captions, widths and editable company column).
core::TextGrid 显示订单数据(db::Connection& connection, const std::string& year, const std::string& market,
                            const std::string& product);

// 取单: stores the company column of every order-list row as the order's 选择公司, in one transaction. Every
// code is trimmed and upper-cased first (and written back to the list, so the board shows what is
// stored); an empty cell frees the order. A code that is not one of companies is refused
// (core::Refusal naming the order and the text, and the card, "第2张卡片：", when the codes were
// typed on the cards, row r being card r) before anything is written.
void 取单(db::Connection& connection, core::TextGrid& orderList, const std::vector<std::string>& companies,
          bool typedOnCards = false);

}  // namespace meeting
