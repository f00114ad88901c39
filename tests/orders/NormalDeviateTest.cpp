#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

#include "core/Random.h"
#include "orders/NormalDeviate.h"

using orders::normalDeviates;
using orders::roundedNormalDeviate;

namespace {

bool same(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

// The deviates of the pairs, in batches of `batch` (the last one shorter), each checked against
// the rule's formula.
void expectTheRulesDeviates(const std::vector<double>& uniforms, size_t batch) {
  const size_t count = uniforms.size() / 2;
  std::vector<double> deviates(count);
  for (size_t start = 0; start < count; start += batch)
    normalDeviates(uniforms.data() + 2 * start, deviates.data() + start, std::min(batch, count - start));
  for (size_t i = 0; i < count; ++i)
    ASSERT_TRUE(same(deviates[i], roundedNormalDeviate(uniforms[2 * i], uniforms[2 * i + 1])))
        << "u1 " << uniforms[2 * i] << ", u2 " << uniforms[2 * i + 1] << ": " << deviates[i];
}

}  // namespace

// Every deviate is the rule's, to the last bit, whatever the batch (vector loops have tails).
TEST(NormalDeviate, RandomDrawsGiveTheRulesDeviates) {
  core::ClockRandom random;
  std::vector<double> uniforms(2 * 1'000'000);
  random.fill(uniforms.data(), uniforms.size());
  for (size_t batch : {100, 7, 1}) expectTheRulesDeviates(uniforms, batch);
}

// The edges of the draws, the angles at the quadrants (where the cosine changes from one series
// to the other), draws outside (0, 1] that only the rule's own formula answers, and deviates
// within a hair of a thousandth's half (with u2 = 0 the deviate is sqrt(-2 ln u1)).
TEST(NormalDeviate, EdgesAndHalvesGiveTheRulesDeviates) {
  const double quarter = M_PI / 2 / (2 * orders::kDeviatePi);  // u2 of a quarter turn
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> u1s{0, DBL_MIN, DBL_MIN / 4, 1e-300, 1e-17, 0.5, 1 - 0x1p-53, 1, -0.5, 1.5, nan};
  std::vector<double> u2s{0, 1 - 0x1p-53, 1, 0.125, -0.1, 1.5, nan};
  for (int k = 1; k <= 4; ++k)
    for (double u : {k * quarter, std::nextafter(k * quarter, 0.0), std::nextafter(k * quarter, 2.0)}) u2s.push_back(u);
  std::vector<double> pairs;
  for (double u1 : u1s)
    for (double u2 : u2s) pairs.insert(pairs.end(), {u1, u2});
  for (double z : {0.0005, 1.2345, 2.0015, 3.9995, 0.0015})
    for (double u2 : {0.0, 0.5 / orders::kDeviatePi}) pairs.insert(pairs.end(), {std::exp(-z * z / 2), u2});
  expectTheRulesDeviates(pairs, 100);
  expectTheRulesDeviates(pairs, 3);
}
