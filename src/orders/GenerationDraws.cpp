#include "orders/GenerationDraws.h"

#include <bit>
#include <cfloat>
#include <cstdint>
#include <vector>

namespace orders {

namespace {

// Adding and subtracting 1.5 * 2^52 rounds a double below 2^51 to the nearest whole number,
// halves to even, without a conversion the vector units lack.
constexpr double kRoundingShift = 0x1.8p52;
// A quick deviate counts when its thousandths lie further than this from a half. From 0.0005 up
// the quick and the library's values differ by less than 1e-12 (1e-9 in thousandths; the
// logarithm's error, divided by the radius, grows only for u1 a few steps below 1, where the
// deviate is below 1e-7 and far from a half), and the library's own rounding decides directly only
// beyond 1e-6 from a half.
constexpr double kClearOfHalf = 0.5 - 1e-5;

// The quick pass; `distances` gets each deviate's distance, in thousandths, from the whole
// thousandth it was rounded to. Built for the processor's widest vectors where it has them.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("arch=x86-64-v3", "default")))
#endif
void quickDeviates(const double* __restrict uniforms, double* __restrict deviates, double* __restrict distances,
                   std::size_t count) {
  constexpr double kLn2High = 6.93147180369123816490e-01;  // 32 bits: e * it is exact
  constexpr double kLn2Low = 1.90821492927058770002e-10;
  constexpr double kTwoOverPi = 0.63661977236758134308;
  constexpr double kHalfPiHigh = 1.57079632673412561417e+00;  // 33 bits: j * it is exact
  constexpr double kHalfPiLow = 6.07710050650619224932e-11;
  for (std::size_t i = 0; i < count; ++i) {
    const double u1 = uniforms[2 * i];
    const double u2 = uniforms[2 * i + 1];

    // ln u1 = (e + 1/2) ln 2 + ln x, with u1 = m * 2^e, m in [1, 2) and x = m / sqrt 2 in
    // [0.71, 1.42): ln x = 2 atanh(s), s = (x - 1) / (x + 1) below 0.172, whose series is cut
    // below 1e-17.
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(u1);
    const double m = std::bit_cast<double>((bits & 0x000FFFFFFFFFFFFFULL) | 0x3FF0000000000000ULL);
    const double e = std::bit_cast<double>((bits >> 52) | 0x4330000000000000ULL) - 0x1p52 - 1022.5;
    const double f = m * 0.70710678118654752440 - 1;
    const double s = f / (2 + f);
    const double s2 = s * s;
    double p = 1.0 / 23;
    p = p * s2 + 1.0 / 21;
    p = p * s2 + 1.0 / 19;
    p = p * s2 + 1.0 / 17;
    p = p * s2 + 1.0 / 15;
    p = p * s2 + 1.0 / 13;
    p = p * s2 + 1.0 / 11;
    p = p * s2 + 1.0 / 9;
    p = p * s2 + 1.0 / 7;
    p = p * s2 + 1.0 / 5;
    p = p * s2 + 1.0 / 3;
    const double ln = e * kLn2High + (2 * s + 2 * s * s2 * p + e * kLn2Low);
    const double radius = std::sqrt(-2 * ln);

    // cos theta: theta less the nearest multiple j of pi/2 (in two parts, so the difference
    // keeps its precision), the Taylor series of cos and sin to terms below 1e-17, and the
    // quadrant (j from 0 to 4) choosing between them and their sign by factors of 0 and ±1.
    const double theta = 2 * kDeviatePi * u2;
    const double j = (theta * kTwoOverPi + kRoundingShift) - kRoundingShift;
    const double r = (theta - j * kHalfPiHigh) - j * kHalfPiLow;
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
    double sn = 1.0 / 355687428096000.0;
    sn = sn * r2 - 1.0 / 1307674368000.0;
    sn = sn * r2 + 1.0 / 6227020800.0;
    sn = sn * r2 - 1.0 / 39916800.0;
    sn = sn * r2 + 1.0 / 362880.0;
    sn = sn * r2 - 1.0 / 5040.0;
    sn = sn * r2 + 1.0 / 120.0;
    sn = sn * r2 - 1.0 / 6.0;
    sn = r + r * r2 * sn;
    const double a = j - 2;  // cos j pi/2 = |a| - 1, -sin j pi/2 = a (2 - |a|)
    const double cosine = c * (std::fabs(a) - 1) + sn * (a * (2 - std::fabs(a)));

    const double scaled = radius * cosine * 1000;
    const double k = (scaled + kRoundingShift) - kRoundingShift;
    deviates[i] = k / 1000;
    distances[i] = std::fabs(scaled - k);
  }
}

// Whole numbers nearest to mean + deviate * spread, and their distances from the values. Not
// built for wider vectors: a fused multiply-add would round the value differently from the rule.
void quickQuantities(double mean, const double* __restrict deviates, double spread, double* __restrict quantities,
                     double* __restrict distances, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const double value = mean + deviates[i] * spread;
    const double k = (value + kRoundingShift) - kRoundingShift;
    quantities[i] = k;
    distances[i] = std::fabs(value - k);
  }
}

}  // namespace

double roundedQuantities(double mean, const double* deviates, double spread, double* quantities, std::size_t count) {
  thread_local std::vector<double> distances;
  distances.resize(count);
  quickQuantities(mean, deviates, spread, quantities, distances.data(), count);
  double sum = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // The rule rounds a value directly below 1e8 and more than 1e-6 from a half; the others,
    // exact halves included, are rounded by the rule itself.
    if (distances[i] < 0.5 - 2e-6 && std::fabs(quantities[i]) < 1e8)
      quantities[i] = std::max(quantities[i], 0.0);
    else
      quantities[i] = roundedQuantity(mean, deviates[i], spread);
    sum += quantities[i];
  }
  return sum;
}

void normalDeviates(const double* uniforms, double* deviates, std::size_t count) {
  thread_local std::vector<double> distances;
  distances.resize(count);
  quickDeviates(uniforms, deviates, distances.data(), count);
  for (std::size_t i = 0; i < count; ++i) {
    const double u1 = uniforms[2 * i];
    const double u2 = uniforms[2 * i + 1];
    // (u1 >= DBL_MIN, not > 0: the quick logarithm reads a normal number's exponent)
    if (!(u1 >= DBL_MIN && u1 <= 1 && u2 >= 0 && u2 <= 1 && distances[i] < kClearOfHalf))
      deviates[i] = roundedNormalDeviate(u1, u2);
  }
}

}  // namespace orders
