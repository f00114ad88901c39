#pragma once
// Absolute quarter numbers: 1 to 4 are the quarters of year 1, 5 to 8 those of year 2, and so on.
#include <string>
#include <string_view>

namespace core {

long long QuarterYear(long long q);
long long QuarterInYear(long long q);
std::string QuarterText(long long q);

// The same, for a quarter held as text (read as a number).
long long QuarterYear(std::string_view q);
long long QuarterInYear(std::string_view q);
std::string QuarterText(std::string_view q);

}  // namespace core
