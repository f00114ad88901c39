#pragma once
// Generating orders or importing an order file replaces every market order, the ones companies
// have already taken included: the teacher is asked first whenever any is taken.
#include <string>

#include "db/Connection.h"

namespace orders {

// The market orders a company has taken (选择公司 not empty).
int takenOrderCount(db::Connection& connection);

// "已有 30 张订单被公司选走，继续将替换全部订单（包括这些已选走的订单）。是否继续？"
std::string replaceTakenOrdersQuestion(int taken);

}  // namespace orders
