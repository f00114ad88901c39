#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

#include "core/Random.h"
#include "orders/GenerationDraws.h"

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

// Every quantity is the rule's, whatever the spread: values clear of a half, exact halves (a
// spread of 2 lands on one every 500 thousandths), values a hair below a half (41.499999999999993
// shows as 41.5 and goes to 42), negative values that become 0, and values so large that their
// shown digits round them to tens.
TEST(RoundedQuantities, AreTheRulesQuantities) {
  core::ClockRandom random;
  std::vector<double> uniforms(2 * 20'000), deviates(20'000);
  random.fill(uniforms.data(), uniforms.size());
  normalDeviates(uniforms.data(), deviates.data(), deviates.size());
  for (double k = -9000; k <= 9000; k += 1) deviates.push_back(k / 1000);  // every thousandth
  deviates.push_back(std::numeric_limits<double>::quiet_NaN());
  struct Case {
    double mean, spread;
  } cases[] = {
      {3, 2},    {2, 2}, {0, 2}, {40, 0.3}, {41, 0.499999999999993}, {7, 0.5}, {1e8, 2}, {1234567890123456, 0.25},
      {5e15, 2}, {1, 0}};
  for (const auto& c : cases) {
    std::vector<double> quantities(deviates.size());
    const double sum = orders::roundedQuantities(c.mean, deviates.data(), c.spread, quantities.data(), deviates.size());
    double expectedSum = 0;
    for (size_t i = 0; i < deviates.size(); ++i) {
      const double expected = orders::roundedQuantity(c.mean, deviates[i], c.spread);
      ASSERT_TRUE(same(quantities[i], expected))
          << "mean " << c.mean << ", spread " << c.spread << ", deviate " << deviates[i] << ": " << quantities[i];
      expectedSum += expected;
    }
    EXPECT_TRUE(same(sum, expectedSum)) << c.mean << " " << c.spread;
  }
}
