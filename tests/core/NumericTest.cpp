/*
 * Checks the core numeric helpers: lenient and strict number reading, plain decimal formatting,
 * and two-digit padding. It also checks two rounding modes that work on the decimal digits a
 * double shows rather than on its binary value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/Numeric.h"

using namespace core;

// The reader skips leading blanks, takes an optional sign, digits and one point, and stops at
// anything else, so 1.2.3 gives 1.2 and 1e3 gives 1. Text with no digits gives 0.
TEST(ReadNumber, TakesTheLeadingDecimalNumber) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"", 0},        {"abc", 0},  {"  12", 12}, {"-3", -3},   {"+4.5", 4.5}, {"12.5abc", 12.5},
      {"1.2.3", 1.2}, {".5", 0.5}, {"-", 0},     {"47.0", 47}, {"7 8", 7},    {"1e3", 1},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(readNumber(c.text), c.value) << "text '" << c.text << "'";
}

// Here the whole text, apart from blanks around it, must be one decimal number without an
// exponent. 309 nines overflow a double and are refused, while 308 nines still fit and read as
// about 1e308.
TEST(ReadPlainNumber, TakesOnlyAWholeFiniteDecimalNumber) {
  struct Case {
    std::string text;
    std::optional<double> value;
  } cases[] = {
      {"20", 20},
      {" 20.5 ", 20.5},
      {"-3", -3},
      {"+4.", 4},
      {".5", 0.5},
      {"", {}},
      {" ", {}},
      {".", {}},
      {"-", {}},
      {"1.2.3", {}},
      {"12abc", {}},
      {"1e3", {}},
      {"1e308", {}},
      {"NaN", {}},
      {"inf", {}},
      {"1 2", {}},
      {std::string(309, '9'), {}},
      {std::string(308, '9'), 1e308},
  };
  for (const auto& c : cases) {
    auto value = readPlainNumber(c.text);
    ASSERT_EQ(value.has_value(), c.value.has_value()) << "text '" << c.text << "'";
    if (value) {
      EXPECT_DOUBLE_EQ(*value, *c.value) << "text '" << c.text << "'";
    }
  }
}

// No exponent form appears, even for 1e20 or 0.000001. 0.1 + 0.2 prints as its shortest form 0.3,
// and negative zero prints as 0.
TEST(FormatNumber, WritesPlainDecimalsWithoutTrailingZeros) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {47, "47"},
      {47.5, "47.5"},
      {-3, "-3"},
      {0.1 + 0.2, "0.3"},
      {0, "0"},
      {-0.0, "0"},
      {1e20, "100000000000000000000"},
      {0.000001, "0.000001"},
      {123456.789, "123456.789"},
      {999999999999999, "999999999999999"},
      {-999999999999999, "-999999999999999"},
      {1e15, "1000000000000000"},
      {-12345, "-12345"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatNumber(c.value), c.text);
}

TEST(Rounding, WorksOnTheDecimalValueAsShown) {
  EXPECT_DOUBLE_EQ(roundHalfAwayFromZero(5.25, 1), 5.3);
  // 1.005 is stored a little below 1.005, yet it rounds up to 1.01 because the shown digits are
  // what gets rounded.
  EXPECT_DOUBLE_EQ(roundHalfAwayFromZero(1.005, 2), 1.01);
  EXPECT_DOUBLE_EQ(roundHalfAwayFromZero(-2.5, 0), -3);
  EXPECT_DOUBLE_EQ(roundHalfAwayFromZero(0.0005, 3), 0.001);
  EXPECT_DOUBLE_EQ(roundHalfAwayFromZero(9.96, 1), 10);
  EXPECT_DOUBLE_EQ(roundHalfAwayFromZero(2.449, 1), 2.4);
  // A value that already shows as whole comes back exactly whole.
  EXPECT_EQ(roundHalfAwayFromZero(0.9999999999999998, 0), 1.0);
  // The sum 0.1 + 0.2 is not exactly 0.3 as a double, yet rounding it to one decimal must give
  // exactly the double 0.3.
  EXPECT_EQ(roundHalfEven(0.1 + 0.2, 1), 0.3);
  // Halves, small and large values alike.
  EXPECT_EQ(roundHalfEven(2.5), 2);
  EXPECT_EQ(roundHalfEven(3.5), 4);
  EXPECT_EQ(roundHalfEven(-2.5), -2);
  // At this size a half still goes to the even 123456789012, or away from zero to 123456789013.
  EXPECT_EQ(roundHalfEven(123456789012.5), 123456789012);
  EXPECT_EQ(roundHalfAwayFromZero(123456789012.5), 123456789013);
  EXPECT_EQ(roundHalfAwayFromZero(5.45, 1), 5.5);
  // Rounding to zero gives zero, not a negative zero.
  EXPECT_FALSE(std::signbit(roundHalfEven(-0.3)));
  EXPECT_FALSE(std::signbit(roundHalfAwayFromZero(-0.0004, 3)));
  EXPECT_FALSE(std::signbit(roundHalfEven(-0.5)));
}

// Whole-number halves are rounded without writing the value out; the result must be what the
// shown digits give, sign of zero included.
TEST(Rounding, WholeNumberHalvesAsTheShownDigitsRoundThem) {
  std::vector<double> halves{99999999.5, -99999999.5, 4503599.5, 0.5, -0.5};
  // The loop adds the 601 halves from -299.5 to 300.5, and each is compared in both modes with the
  // shown-digit reference.
  for (int whole = -300; whole <= 300; ++whole) halves.push_back(whole + 0.5);
  for (double v : halves) {
    for (bool even : {true, false}) {
      const double expected = core::detail::roundByShownDigits(v, 0, even);
      const double rounded = even ? roundHalfEven(v) : roundHalfAwayFromZero(v);
      EXPECT_EQ(rounded, expected) << v << (even ? " to even" : " away from zero");
      EXPECT_EQ(std::signbit(rounded), std::signbit(expected)) << v;
    }
  }
}

TEST(FormatTwoDigits, PadsSingleDigits) {
  EXPECT_EQ(formatTwoDigits(8), "08");
  EXPECT_EQ(formatTwoDigits(0), "00");
  EXPECT_EQ(formatTwoDigits(16), "16");
  // Three digits are kept whole, not cut to two.
  EXPECT_EQ(formatTwoDigits(100), "100");
}

TEST(Rounding, HalvesGoToEvenForBankersRounding) {
  struct Case {
    double value, rounded;
  } cases[] = {{2.5, 2}, {3.5, 4}, {16.5, 16}, {31.5, 32}, {-2.5, -2}, {2.51, 3}, {0.5, 0}, {1.5, 2}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(roundHalfEven(c.value), c.rounded) << c.value;
  EXPECT_DOUBLE_EQ(roundHalfEven(5.5 * 3, 0), 16);  // 16.5 computed, not typed
}
