/*
 * Turns numbers into fixed-decimal text. A non-finite value prints as 0, the value is rounded half
 * away from zero before printing, and negative zero is folded into 0.
 */
#include "analysis/Formats.h"

#include <cmath>
#include <cstdio>

#include "core/Numeric.h"

namespace analysis {

std::string formatFixed(double value, int decimals) {
  if (!std::isfinite(value)) value = 0;
  double rounded = core::roundHalfAwayFromZero(value, decimals);
  if (rounded == 0) rounded = 0;  // no "-0.0"
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded);
  return buffer;
}

std::string formatPercent(double fraction, int decimals) { return formatFixed(fraction * 100, decimals) + "%"; }

}  // namespace analysis
