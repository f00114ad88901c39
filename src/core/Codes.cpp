/*
 * Holds the fixed code tables, each built once as a function-local static and returned by
 * reference, and looks markets up by name or by letter. It also derives company codes, product
 * unit costs, comparison keys for codes and the previous contest year.
 */
#include "core/Codes.h"

#include "core/Numeric.h"
#include "core/Text.h"

namespace core {

const std::array<Market, kMarketCount>& markets() {
  static const std::array<Market, kMarketCount> table{{
      {1, "本地", "L", "本地市场"},
      {2, "区域", "R", "区域市场"},
      {3, "国内", "D", "国内市场"},
      {4, "亚洲", "I", "亚洲市场"},
      {5, "国际", "C", "国际市场"},
  }};
  return table;
}

std::optional<Market> marketByName(std::string_view name) {
  for (const auto& m : markets())
    if (m.name == name) return m;
  return std::nullopt;
}

std::optional<Market> marketByLetter(std::string_view letter) {
  for (const auto& m : markets())
    if (m.letter.size() == letter.size() && (m.letter[0] | 0x20) == (letter[0] | 0x20)) return m;
  return std::nullopt;
}

const std::array<std::string, 4>& products() {
  static const std::array<std::string, 4> list{"P1", "P2", "P3", "P4"};
  return list;
}

std::string companyCode(int number) { return "U" + std::to_string(number); }

// A count of zero or less gives an empty list.
std::vector<std::string> companyCodes(int count) {
  std::vector<std::string> codes;
  for (int i = 1; i <= count; ++i) codes.push_back(companyCode(i));
  return codes;
}

double unitCost(std::string_view product) {
  // Costs run parallel to the order of products(), so index i is the cost of products()[i].
  static constexpr std::array<double, 4> costs{2, 3, 4, 5};
  for (size_t i = 0; i < products().size(); ++i)
    if (products()[i] == product) return costs[i];
  return 0;
}

// For example " u3 " becomes "U3".
std::string codeKey(std::string_view code) { return asciiUpper(trim(code)); }

std::string yearBefore(std::string_view year) { return formatNumber(readNumber(year) - 1); }

}  // namespace core
