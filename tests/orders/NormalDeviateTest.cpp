#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

#include "core/Random.h"
#include "orders/NormalDeviate.h"

using orders::normalDeviate;
using orders::quickRoundedNormalDeviate;
using orders::roundedNormalDeviate;

namespace {

bool same(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

}  // namespace

// Wherever the quick step answers, its deviate is the rule's, to the last bit.
TEST(NormalDeviate, QuickStepGivesTheRulesDeviateForRandomDraws) {
  core::ClockRandom random;
  int declined = 0;
  for (int i = 0; i < 2'000'000; ++i) {
    const double u1 = random.next();
    const double u2 = random.next();
    double quick = 0;
    if (!quickRoundedNormalDeviate(u1, u2, quick)) {
      ++declined;
      continue;
    }
    ASSERT_TRUE(same(quick, roundedNormalDeviate(u1, u2))) << u1 << " " << u2;
  }
  // It declines only within a hair of a rounding boundary.
  EXPECT_LT(declined, 200);
}

// The edges of the draws, the angles at the quadrants (where the cosine changes from one series
// to the other), and draws outside (0, 1) that only the rule's own formula answers.
TEST(NormalDeviate, EdgesGiveTheRulesDeviate) {
  const double quarter = M_PI / 2 / (2 * orders::kDeviatePi);  // u2 of a quarter turn
  std::vector<double> u1s{0, DBL_MIN, DBL_MIN / 4, 1e-300, 1e-17, 0.5, 0.6065306597126334, 1 - 0x1p-53, 1};
  std::vector<double> u2s{0, 1 - 0x1p-53, 1, 0.125, -0.1, 1.5, std::numeric_limits<double>::quiet_NaN()};
  for (int k = 1; k <= 4; ++k)
    for (double u : {k * quarter, std::nextafter(k * quarter, 0.0), std::nextafter(k * quarter, 2.0)}) u2s.push_back(u);
  u1s.push_back(std::numeric_limits<double>::quiet_NaN());
  for (double u1 : u1s)
    for (double u2 : u2s) EXPECT_TRUE(same(normalDeviate(u1, u2), roundedNormalDeviate(u1, u2))) << u1 << " " << u2;
}

// Deviates within a hair of a thousandth's half are left to the rule's formula.
TEST(NormalDeviate, QuickStepDeclinesNearAHalf) {
  for (double z : {0.0005, 1.2345, 2.0015, 3.9995}) {
    const double u1 = std::exp(-z * z / 2);  // with u2 = 0 the deviate is sqrt(-2 ln u1)
    double quick = 0;
    EXPECT_FALSE(quickRoundedNormalDeviate(u1, 0, quick)) << z;
    EXPECT_TRUE(same(normalDeviate(u1, 0), roundedNormalDeviate(u1, 0))) << z;
  }
}
