#pragma once
// Reading numbers out of text and writing computed numbers back as text, the way every
// grid cell, text box and text column of the system holds them.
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

// Rounding on the decimal value as it is shown (15 significant digits), so 5.25 to one decimal
// is 5.3 although the binary value of 5.25 * 10 is not exact.
double roundHalfAwayFromZero(double value, int decimals = 0);
// Rounding to the nearest with exact halves going to the even neighbour (2.5 -> 2, 3.5 -> 4).
double roundHalfEven(double value, int decimals = 0);

// The text of a whole number without leading zeros or blanks.
std::string formatInt(long long value);
// The same with at least two digits: 8 -> "08", 16 -> "16".
std::string formatTwoDigits(long long value);

}  // namespace core
