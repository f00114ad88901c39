#pragma once
// The fixed number formats of the analyses ("0.0", "0.00", "0.000", "0.0%", "0.00%"): the value
// rounded half away from zero on its shown decimals.
#include <string>

namespace analysis {

// The value with exactly `decimals` decimals: formatFixed(0.156, 1) is "0.2", formatFixed(5, 1) "5.0".
std::string formatFixed(double value, int decimals);
// The fraction as a percentage with `decimals` decimals: formatPercent(0.123, 1) is "12.3%".
std::string formatPercent(double fraction, int decimals);

}  // namespace analysis
