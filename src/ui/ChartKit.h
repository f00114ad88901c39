#pragma once
// What the charts of the console share, as plain values: the company colours, the value axis
// scale and the placing of labels that would otherwise overlap.
#include <vector>

namespace ui::chart {

// The colour of company number `number` (U1 is 1) as 0xRRGGBB, from a palette of 24 colours that
// are told apart on a projector: different hues and lightnesses, none near white. Numbers beyond
// the palette wrap around.
unsigned companyRgb(int number);
inline constexpr int kPaletteSize = 24;

// The value axis from 0 to `top` in `ticks` tick lines (ticks - 1 equal steps of 1, 2 or 5 times a
// power of ten), top at or just above the largest value with a little room. Whole-number axes step
// by whole numbers; an axis with nothing above 0 runs 0 to 10 (whole) or 0 to 1.
struct AxisScale {
  double top;
  int ticks;
};
AxisScale axisScale(double largest, bool whole);

// Places labels of `height` along one line: each as near as it can be to where it is wanted, none
// overlapping another, all within [low, high] when they fit there. `wanted` may come in any order;
// the answer holds each label's place in the same order, and labels keep their order along the
// line (ties in the order given).
std::vector<double> spreadLabels(const std::vector<double>& wanted, double height, double low, double high);

}  // namespace ui::chart
