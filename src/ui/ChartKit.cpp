#include "ui/ChartKit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace ui::chart {

namespace {

// Strong colours first, so that a contest of a few companies gets the most distinct ones; the
// lightest (lime, yellow) stay below the lightness of a pale slice on white.
constexpr std::array<unsigned, kPaletteSize> kPalette{
    0xE6194B, 0x3CB44B, 0x4363D8, 0xF58231, 0x911EB4, 0x42D4F4, 0xF032E6, 0xBFEF45,
    0x469990, 0x9A6324, 0x000075, 0x808000, 0xFFE119, 0x800000, 0xA9A9A9, 0x0000FF,
    0xCC6699, 0x006699, 0xFF0099, 0xFF0000, 0xCC99FF, 0x006633, 0x00CC00, 0xFF9999,
};

}  // namespace

unsigned companyRgb(int number) {
  const int index = ((number - 1) % kPaletteSize + kPaletteSize) % kPaletteSize;
  return kPalette[static_cast<size_t>(index)];
}

AxisScale axisScale(double largest, bool whole) {
  if (!(largest > 0)) return whole ? AxisScale{10, 6} : AxisScale{1, 6};
  // About six steps over the largest value and a twentieth more, each step 1, 2 or 5 times a power
  // of ten (at least 1 on a whole-number axis).
  const double wanted = largest * 1.05 / 6;
  const double power = std::pow(10.0, std::floor(std::log10(wanted)));
  double step = power * 10;
  for (double factor : {1.0, 2.0, 5.0, 10.0})
    if (power * factor >= wanted) {
      step = power * factor;
      break;
    }
  if (whole) step = std::max(1.0, std::round(step));
  const int steps = std::max(1, static_cast<int>(std::ceil(largest * 1.05 / step - 1e-9)));
  return {step * steps, steps + 1};
}

std::vector<double> spreadLabels(const std::vector<double>& wanted, double height, double low, double high) {
  const size_t n = wanted.size();
  std::vector<size_t> order(n);
  std::iota(order.begin(), order.end(), size_t(0));
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return wanted[a] < wanted[b]; });
  std::vector<double> at(n);
  for (size_t i = 0; i < n; ++i) at[i] = std::clamp(wanted[order[i]], low, std::max(low, high - height));
  // Push down whatever overlaps the label above it, then, from the bottom, push up whatever has
  // gone past the end; where everything does not fit the labels run on below the end.
  for (size_t i = 1; i < n; ++i) at[i] = std::max(at[i], at[i - 1] + height);
  if (n > 0 && at[n - 1] + height > high) {
    at[n - 1] = std::max(low + height * double(n - 1), high - height);
    for (size_t i = n - 1; i-- > 0;) at[i] = std::min(at[i], at[i + 1] - height);
  }
  std::vector<double> out(n);
  for (size_t i = 0; i < n; ++i) out[order[i]] = at[i];
  return out;
}

}  // namespace ui::chart
