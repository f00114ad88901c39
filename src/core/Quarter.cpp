#include "core/Quarter.h"

#include "core/Numeric.h"

namespace core {

// Integer division and remainder truncate toward zero, the remainder taking the dividend's sign.
long long QuarterYear(long long q) { return 1 + (q - 1) / 4; }
long long QuarterInYear(long long q) { return 1 + (q - 1) % 4; }

std::string QuarterText(long long q) {
  return "第" + std::to_string(QuarterYear(q)) + "年" + std::to_string(QuarterInYear(q)) + "季度";
}

namespace {
long long quarterOf(std::string_view q) { return static_cast<long long>(roundHalfEven(readNumber(q))); }
}  // namespace

long long QuarterYear(std::string_view q) { return QuarterYear(quarterOf(q)); }
long long QuarterInYear(std::string_view q) { return QuarterInYear(quarterOf(q)); }
std::string QuarterText(std::string_view q) { return QuarterText(quarterOf(q)); }

}  // namespace core
