/*
 * Counts the market orders a company has already taken, and builds the confirmation text that
 * quotes that count.
 */
#include "orders/TakenOrders.h"

namespace orders {

int takenOrderCount(db::Connection& connection) {
  auto rs = connection.query("select count(*) from 市场订单 where 选择公司<>''");
  // An empty result set counts as no taken orders.
  return rs.empty() ? 0 : static_cast<int>(rs.number(0, 0));
}

std::string replaceTakenOrdersQuestion(int taken) {
  return "已有 " + std::to_string(taken) + " 张订单被公司选走，继续将替换全部订单（包括这些已选走的订单）。是否继续？";
}

}  // namespace orders
