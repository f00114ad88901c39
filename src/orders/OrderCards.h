#pragma once
// Order cards for play on paper: the market orders written two cards a block of seven rows into a
// copy of the card template, one block under the other, ready to print and cut.
#include <filesystem>
#include <string>

#include "db/Connection.h"
#include "orders/CardLayout.h"

namespace orders {

// The template in the program folder.
inline constexpr const char* kCardTemplate = card::kTemplate;
inline constexpr const char* kCardsExported = "导出卡片订单成功！";
inline constexpr const char* kCardsFailed = "导出卡片订单打印失败！";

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

// Writes the chosen orders as cards into a copy of the template saved as `target`, card k at its
// place of CardLayout.h: in block k / 2, on the left for even k and on the right for odd k.
// Blocks for all but the last pair are inserted as copies of the template's block (rows 1 to 7),
// so the template's own block stays last. Returns the number of cards. Throws
// sheet::Error (missing template, unwritable target) or db::Error; the target is only ever
// replaced whole, by rename, so a failure leaves no half-written file under its name.
int exportOrderCards(db::Connection& connection, const CardFilter& filter, const std::filesystem::path& templateFile,
                     const std::filesystem::path& target);

}  // namespace orders
