#pragma once
// The market orders as a list for manual play: one row per order in a copy of the manual-play
// template, every row formatted as the template's model row 2.
#include <filesystem>
#include <string>

#include "db/Connection.h"

namespace orders {

// The template in the program folder and its worksheet.
inline constexpr const char* kManualPlayTemplate = "手工4.0订单.xlsx";
inline constexpr const char* kManualPlaySheet = "订单";

// "<years>年_<companies>组_手工4.0订单.xlsx", the name the export proposes.
std::string defaultManualPlayFileName(int yearCount, int companyCount);

// Writes every market order (by year, market name and product) into a copy of the template saved
// as `target`: order k (from 1) in row k + 1 as text: k, 年度, 市场, 产品, 数量, 单价, 总额, 账期,
// the certification text, 订单号 and an empty column 11. Each row is inserted as a copy of the
// model row 2, which ends up just below the orders. Returns the number of orders. Throws
// sheet::Error or db::Error; the target is only ever replaced whole, by rename.
int exportManualPlayOrders(db::Connection& connection, const std::filesystem::path& templateFile,
                           const std::filesystem::path& target);

}  // namespace orders
