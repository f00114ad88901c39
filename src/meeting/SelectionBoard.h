#pragma once
// What the order selection board asks of the database: the year's orders of one market and
// product as the order list, and saving the companies typed into it.
#include <string>
#include <vector>

#include "core/TextGrid.h"
#include "db/Connection.h"

namespace meeting {

// Order list columns; the cards show the same eight values.
inline constexpr int kOrderNumber = 0;
inline constexpr int kOrderCompany = 7;
inline constexpr int kOrderColumns = 8;

inline constexpr int kCardCount = 8;  // two rows of four order cards
inline constexpr int kCardCompanyRow = 7;

// The cards serve contests of up to eight companies as long as the orders of the market and
// product fit on them; otherwise the board shows the order list, so no order is ever left out.
bool boardUsesCards(int companyCount, int orderCount);

// An order card: column 0 the fixed texts 单号 … 公司, column 1 empty; row 0 is the header row and
// only the company cell (row 7, column 1) is editable.
core::TextGrid emptyOrderCard();
// The card of order-list row r (from 1): column 1 holds that row's eight values.
core::TextGrid orderCard(const core::TextGrid& orderList, int row);

// "9K", "14K", "9K + 14K" or "" as the board shows an order's certification requirement.
std::string boardCertificationText(const std::string& condition2, const std::string& condition3);

// The order list: a header row, then one row per order of the year, market and product, by order
// number: 订单号, 数量, 单价, 总额, 账期, 交货期 (条件1), 认证, 公司. Only the company column is
// editable.
core::TextGrid 显示订单数据(db::Connection& connection, const std::string& year, const std::string& market,
                            const std::string& product);

// 取单: stores column 7 of every order-list row as the order's 选择公司, in one transaction. Every
// code is trimmed and upper-cased first (and written back to the list, so the board shows what is
// stored); an empty cell frees the order. A code that is not one of companies is refused
// (core::Refusal naming the order and the text) before anything is written.
void 取单(db::Connection& connection, core::TextGrid& orderList, const std::vector<std::string>& companies);

// The message after saving: "第2年" + "本地市场" + "选单完毕!".
std::string selectionDoneMessage(const std::string& year, const std::string& market);

}  // namespace meeting
