#pragma once
// Reading numbers out of text and writing computed numbers back as text, the way every
// grid cell, text box and text column of the system holds them.
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// The leading decimal number of a text: blanks skipped, an optional sign, digits with at most
// one decimal point. Empty or non-numeric text reads as 0; a run of digits too long for a double
// (309 or more) reads as infinity, which formatNumber writes as 0, so input that is stored is
// read with readPlainNumber instead.
double readNumber(std::string_view text);

// Typed or imported input that must be a number: the whole text (blanks around it allowed) is
// an optional sign and digits with at most one decimal point, and its value is finite. Nothing
// otherwise, so a number too long for a double (309 digits) is refused rather than stored as 0.
std::optional<double> readPlainNumber(std::string_view text);

// Plain decimal form with up to 15 significant digits, no separators, no exponent and no
// trailing zeros: 47, 47.5, -3, 0.3. A value that is not finite is written as 0.
std::string formatNumber(double value);

namespace detail {

// Away from a half the binary value and the shown value round the same way, and k / 10^d is the
// double nearest to the decimal k / 10^d, as reading the rounded text would give; so small values
// with few decimals are rounded directly. Inline, since the order generation rounds millions of
// times. False within a hair of a half, or for large values: the shown digits decide there.
// An exact half rounded to a whole number is the exception: it shows as its digits and ".5", so
// the rule for halves decides directly (a drawn quantity lands on one every few hundred draws).
inline bool roundDirectly(double value, int decimals, bool halvesToEven, double& rounded) {
  static constexpr double kScale[] = {1, 10, 100, 1000};
  if (decimals < 0 || decimals > 3) return false;
  const double scaled = value * kScale[decimals];
  if (!(scaled < 1e8 && scaled > -1e8)) return false;
  // Below 1e8 the floor is a whole number that a long long holds: truncation plus a step down
  // for negative values is the floor, without a library call.
  // (written without a branch: the signs of drawn values are a coin toss.)
  auto floorOf = [](double x) {
    long long t = static_cast<long long>(x);
    t -= static_cast<long long>(x < static_cast<double>(t));
    return static_cast<double>(t);
  };
  const double half = scaled - floorOf(scaled) - 0.5;
  if (std::fabs(half) <= 1e-6) {  // one test: the sign of half is a coin toss
    if (decimals != 0 || half != 0) return false;
    const double below = value - 0.5;  // exact below 1e8
    const bool up = halvesToEven ? std::fmod(below, 2) != 0 : below >= 0;
    rounded = up ? below + 1 : below;  // -1 + 1 is +0
    return true;
  }
  const double k = floorOf(scaled + 0.5);
  rounded = k == 0 ? 0.0 : k / kScale[decimals];
  return true;
}

double roundByShownDigits(double value, int decimals, bool halvesToEven);

}  // namespace detail

// Rounding on the decimal value as it is shown (15 significant digits), so 5.25 to one decimal
// is 5.3 although the binary value of 5.25 * 10 is not exact.
inline double roundHalfAwayFromZero(double value, int decimals = 0) {
  double rounded;
  return detail::roundDirectly(value, decimals, false, rounded) ? rounded
                                                                : detail::roundByShownDigits(value, decimals, false);
}
// Rounding to the nearest with exact halves going to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline double roundHalfEven(double value, int decimals = 0) {
  double rounded;
  return detail::roundDirectly(value, decimals, true, rounded) ? rounded
                                                               : detail::roundByShownDigits(value, decimals, true);
}

// The text of a whole number without leading zeros or blanks.
std::string formatInt(long long value);
// The same with at least two digits: 8 -> "08", 16 -> "16".
std::string formatTwoDigits(long long value);

}  // namespace core
