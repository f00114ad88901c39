#pragma once
// Order cards for play on paper: the market orders written two cards a block of seven rows into a
// copy of the card template, one block under the other, ready to print and cut.
#include <filesystem>
#include <string>

#include "db/Connection.h"

namespace orders {

// The template in the program folder and its worksheet.
inline constexpr const char* kCardTemplate = "手工订单.xlsx";
inline constexpr const char* kCardSheet = "当前订单";
inline constexpr const char* kCardsExported = "导出卡片订单成功！";
inline constexpr const char* kCardsFailed = "导出卡片订单打印失败！";
// Rows of one block: six card rows and a separating row.
inline constexpr int kCardBlockRows = 7;

// The cards wanted: an empty value does not restrict.
struct CardFilter {
  std::string year;
  std::string market;
  std::string product;
};

// The query of the cards: the orders with a number, by year, market (本地 .. 国际) and product;
// every filter value quoted.
std::string cardQuery(const CardFilter& filter);

// "9K" when 条件2 is "1", two blanks, "14K" when 条件3 is "1": "9K  14K", "9K  ", "  14K", "  ".
std::string certificationText(const std::string& condition2, const std::string& condition3);

// Writes the chosen orders as cards into a copy of the template saved as `target`: card k lies in
// the block starting at row 1 + 7 * (k / 2), on the left (columns 1 to 4) for even k and on the
// right (columns 6 to 9) for odd k. Blocks for all but the last pair are inserted as copies of
// rows 1 to 7, so the template's own block stays last. Returns the number of cards. Throws
// sheet::Error (missing template, unwritable target) or db::Error; the target is only ever
// replaced whole, by rename, so a failure leaves no half-written file under its name.
int exportOrderCards(db::Connection& connection, const CardFilter& filter, const std::filesystem::path& templateFile,
                     const std::filesystem::path& target);

}  // namespace orders
