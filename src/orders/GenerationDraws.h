#pragma once
// The arithmetic of the order generation's draws, a whole attempt at a time.
//
// The standard normal deviate: from two uniform draws u1 and u2, sqrt(-2 ln u1) *
// cos(2 * 3.14159265 * u2) (the rule's own value of pi), rounded to three decimals with halves
// away from zero. An order's quantity: the forecast's mean quantity plus the deviate times the
// spread, rounded with halves to even, and 0 where that is not above 0.
#include <algorithm>
#include <cmath>
#include <cstddef>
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

// The deviates of `count` consecutive pairs (u1, u2) of `uniforms`, each exactly the rule's.
//
// A 100-company generation draws some 600,000 of them, almost all for attempts that are thrown
// away, so they are worked out in two passes. The first computes every deviate with a logarithm
// and cosine of its own, without a branch or a library call, so the processor takes several at a
// time; wherever a deviate is large enough to lie near a rounding boundary (a thousandth's half,
// 0.0005 or more), it is within 1e-12 of the library's. Where a deviate lies clear of a boundary by
// more than that difference could ever move it, both round to the same value. The second pass
// gives the rest, and any pair outside (0, 1], to the rule's formula.
void normalDeviates(const double* uniforms, double* deviates, std::size_t count);

// An order's quantity as the rule writes it.
inline double roundedQuantity(double mean, double deviate, double spread) {
  return std::max(core::roundHalfEven(mean + deviate * spread), 0.0);
}

// The quantities of `count` deviates, each exactly the rule's; returns their sum. Rounded in one
// pass for the vector units where the value lies clear of a half, by the rule elsewhere.
double roundedQuantities(double mean, const double* deviates, double spread, double* quantities, std::size_t count);

}  // namespace orders
