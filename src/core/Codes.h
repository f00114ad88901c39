#pragma once
// The code lists every part of the system shares: markets, products, order conditions.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

struct Market {
  int sortKey;          // 1 to 5, the market order of the whole system
  std::string name;     // name in tables: 本地, 区域, ...
  std::string letter;   // letter in 市场预测: L, R, D, I, C
  std::string caption;  // caption on buttons and headings: 本地市场, ...
};

inline constexpr int kMarketCount = 5;
const std::array<Market, kMarketCount>& markets();
std::optional<Market> marketByName(std::string_view name);
std::optional<Market> marketByLetter(std::string_view letter);

const std::array<std::string, 4>& products();

// The code of company number i: "U" + i.
std::string companyCode(int number);
// "U1" .. "U<count>".
std::vector<std::string> companyCodes(int count);
// A company code as the database compares codes: no blanks around it, letter case ignored (upper
// case).
std::string codeKey(std::string_view code);

// Direct cost of one unit of a product: P1 2, P2 3, P3 4, P4 5; 0 for any other product.
double unitCost(std::string_view product);

// The year before a contest year, computed as a number and written plainly ("1" → "0",
// " 3 " → "2"; text that is no number reads as 0, so "x" → "-1").
std::string yearBefore(std::string_view year);

}  // namespace core
