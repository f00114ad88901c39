#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "ui/ChartKit.h"

namespace {

using ui::chart::axisScale;
using ui::chart::companyRgb;
using ui::chart::spreadLabels;

// CIE L*a*b* of an sRGB colour (D65 white).
std::array<double, 3> lab(unsigned rgb) {
  auto linear = [](unsigned byte) {
    const double c = byte / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const double r = linear(rgb >> 16 & 255), g = linear(rgb >> 8 & 255), b = linear(rgb & 255);
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double distance(unsigned a, unsigned b) {
  const auto p = lab(a), q = lab(b);
  return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

TEST(CompanyPalette, TwentyFourCompaniesToldApartAndNoneNearWhite) {
  for (int i = 1; i <= ui::chart::kPaletteSize; ++i) {
    EXPECT_LE(lab(companyRgb(i))[0], 90) << "U" << i;  // a slice stands out from the white page
    EXPECT_GE(distance(companyRgb(i), 0xFFFFFF), 30) << "U" << i;
    for (int j = i + 1; j <= ui::chart::kPaletteSize; ++j)
      EXPECT_GE(distance(companyRgb(i), companyRgb(j)), 25) << "U" << i << " and U" << j;
  }
  EXPECT_EQ(companyRgb(ui::chart::kPaletteSize + 3), companyRgb(3));
}

TEST(AxisScale, RoundStepsFromZeroAboveTheLargestValue) {
  struct Case {
    double largest;
    bool whole;
    double top;
    int ticks;
  };
  const std::vector<Case> cases{
      {0, true, 10, 6},    // an empty forecast: 0 2 4 6 8 10, not 0 0 0 0 1
      {0, false, 1, 6},    // 0 0.2 … 1
      {1, true, 2, 3},     // whole steps even for a small largest value
      {7, true, 8, 5},     // 0 2 4 6 8
      {80, true, 100, 6},  // 0 20 … 100
      {100, true, 120, 7}, {6.3, false, 8, 5}, {0.42, false, 0.5, 6},
  };
  for (const auto& c : cases) {
    const auto scale = axisScale(c.largest, c.whole);
    EXPECT_DOUBLE_EQ(scale.top, c.top) << c.largest;
    EXPECT_EQ(scale.ticks, c.ticks) << c.largest;
    EXPECT_GE(scale.top, c.largest);
    const double step = scale.top / (scale.ticks - 1);
    if (c.whole) {
      EXPECT_EQ(step, std::round(step)) << c.largest;
    }
  }
}

TEST(SpreadLabels, ApartInOrderAndWithinTheLine) {
  struct Case {
    std::vector<double> wanted;
    std::vector<double> placed;
  };
  const std::vector<Case> cases{
      {{10, 50, 30}, {10, 50, 30}},             // room enough: each where it is wanted
      {{20, 22, 24}, {20, 30, 40}},             // a cluster runs down
      {{95, 96, 97}, {70, 80, 90}},             // at the end it runs up instead
      {{-5, 40}, {0, 40}},                      // never above the line's start
      {{50, 50, 50, 50}, {50, 60, 70, 80}},     // equal wishes keep their order
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}},  // too many: they run on past the end
  };
  for (const auto& c : cases) {
    const auto placed = spreadLabels(c.wanted, 10, 0, 100);
    ASSERT_EQ(placed.size(), c.wanted.size());
    if (!c.placed.empty()) {
      EXPECT_EQ(placed, c.placed);
    }
    std::vector<double> sorted = placed;
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 1; i < sorted.size(); ++i) EXPECT_GE(sorted[i] - sorted[i - 1], 10 - 1e-9);
    EXPECT_GE(sorted.front(), 0);
  }
}

}  // namespace
