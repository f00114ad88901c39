#pragma once
// The standard normal deviate of the order generation: from two uniform draws u1 and u2,
// sqrt(-2 ln u1) * cos(2 * 3.14159265 * u2) (the rule's own value of pi), rounded to three
// decimals with halves away from zero.
//
// A 100-company generation draws some 600,000 of them, almost all for attempts that are thrown
// away, so the deviate is worked out in two steps. The quick step uses its own cosine, within
// 1e-15 of the library's for the angles a draw can give: where the deviate lies clear of a
// rounding boundary (a thousandth's half, by more than the difference could ever move it), both
// cosines round to the same value. The library's cosine branches on the angle's range, and with
// random angles it mispredicts every other call. Near a boundary, and for any draw outside
// (0, 1), the quick step declines and the library's formula decides, as it always did.
#include <cfloat>
#include <cmath>
#include <limits>

#include "core/Numeric.h"

namespace orders {

constexpr double kDeviatePi = 3.14159265;

// The deviate as the rule writes it; u1 of 0 counts as the smallest positive number (ln 0 has
// no value).
inline double roundedNormalDeviate(double u1, double u2) {
  if (u1 <= 0) u1 = std::numeric_limits<double>::min();
  const double z = std::sqrt(-2 * std::log(u1)) * std::cos(2 * kDeviatePi * u2);
  return core::roundHalfAwayFromZero(z, 3);
}

namespace detail {

// cos(theta) for 0 <= theta <= 7, without a branch: theta less the nearest multiple of pi/2 (in
// two parts, so the difference keeps its precision), then the Taylor series of cos and sin to
// terms below 1e-17, the quadrant choosing which one and its sign by multiplying with 0 or ±1.
inline double quickCos(double theta) {
  constexpr double kTwoOverPi = 0.63661977236758134308;
  constexpr double kHalfPiHigh = 1.57079632673412561417e+00;  // 33 bits: j * it is exact
  constexpr double kHalfPiLow = 6.07710050650619224932e-11;
  const long long j = static_cast<long long>(theta * kTwoOverPi + 0.5);
  const double jd = static_cast<double>(j);
  const double r = (theta - jd * kHalfPiHigh) - jd * kHalfPiLow;
  const double r2 = r * r;
  double c = -1.0 / 20922789888000.0;
  c = c * r2 + 1.0 / 87178291200.0;
  c = c * r2 - 1.0 / 479001600.0;
  c = c * r2 + 1.0 / 3628800.0;
  c = c * r2 - 1.0 / 40320.0;
  c = c * r2 + 1.0 / 720.0;
  c = c * r2 - 1.0 / 24.0;
  c = c * r2 + 0.5;
  c = 1.0 - c * r2;
  double s = 1.0 / 355687428096000.0;
  s = s * r2 - 1.0 / 1307674368000.0;
  s = s * r2 + 1.0 / 6227020800.0;
  s = s * r2 - 1.0 / 39916800.0;
  s = s * r2 + 1.0 / 362880.0;
  s = s * r2 - 1.0 / 5040.0;
  s = s * r2 + 1.0 / 120.0;
  s = s * r2 - 1.0 / 6.0;
  s = r + r * r2 * s;
  static constexpr double kCosSign[4] = {1, 0, -1, 0};
  static constexpr double kSinSign[4] = {0, -1, 0, 1};
  return c * kCosSign[j & 3] + s * kSinSign[j & 3];
}

}  // namespace detail

// The deviate by the quick step into `rounded`; false (and `rounded` untouched) where the quick
// step cannot vouch for the rounding.
inline bool quickRoundedNormalDeviate(double u1, double u2, double& rounded) {
  if (!(u1 >= DBL_MIN && u1 <= 1 && u2 >= 0 && u2 <= 1)) return false;
  const double z = std::sqrt(-2 * std::log(u1)) * detail::quickCos(2 * kDeviatePi * u2);
  // |z| < 9, so the cosines' difference moves z * 1000 by less than 1e-10; the library's value
  // is rounded directly when it lies more than 1e-6 from a half, and the margin here is 1e-5.
  const double scaled = z * 1000;
  long long k = static_cast<long long>(scaled + 0.5);
  k -= static_cast<long long>(scaled + 0.5 < static_cast<double>(k));  // the floor
  if (std::fabs(scaled - static_cast<double>(k)) >= 0.5 - 1e-5) return false;
  rounded = static_cast<double>(k) / 1000;
  return true;
}

// What the rule gives, by the quick step wherever it can vouch for it.
inline double normalDeviate(double u1, double u2) {
  double rounded;
  return quickRoundedNormalDeviate(u1, u2, rounded) ? rounded : roundedNormalDeviate(u1, u2);
}

}  // namespace orders
