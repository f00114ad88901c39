#include "core/Numeric.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace core {

double readNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::string digits;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) digits += text[i++];
  bool point = false;
  bool any = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      digits += c;
      any = true;
    } else if (c == '.' && !point) {
      digits += c;
      point = true;
    } else {
      break;
    }
  }
  if (!any) return 0;
  return std::strtod(digits.c_str(), nullptr);
}

std::optional<double> readPlainNumber(std::string_view text) {
  size_t b = text.find_first_not_of(" \t");
  if (b == std::string_view::npos) return std::nullopt;
  size_t e = text.find_last_not_of(" \t");
  std::string_view t = text.substr(b, e - b + 1);
  size_t i = (t[0] == '+' || t[0] == '-') ? 1 : 0;
  bool digit = false;
  bool point = false;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9')
      digit = true;
    else if (t[i] == '.' && !point)
      point = true;
    else
      return std::nullopt;
  }
  if (!digit) return std::nullopt;
  double value = std::strtod(std::string(t).c_str(), nullptr);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

namespace {

// Removes trailing zeros (and a trailing point) of a fixed-point text.
void trimZeros(std::string& s) {
  if (s.find('.') == std::string::npos) return;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
}

}  // namespace

std::string formatNumber(double value) {
  if (!std::isfinite(value)) return "0";
  if (value == 0) return "0";
  // A whole number of up to 15 digits is written as it is: quantities and totals by the thousand.
  if (value < 1e15 && value > -1e15 && value == static_cast<double>(static_cast<long long>(value)))
    return std::to_string(static_cast<long long>(value));
  char buf[512];
  // As printf's "%.15g" writes it (to_chars promises the same text), without the cost of printf:
  // order generation and the order grids format numbers by the thousand.
  std::string s(buf, std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15).ptr);
  if (s.find('e') != std::string::npos || s.find('E') != std::string::npos) {
    // Rewrite in fixed form, keeping the same 15 significant digits.
    int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    int decimals = std::max(0, 14 - exponent);
    if (decimals > 340) decimals = 340;
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    s = buf;
  }
  trimZeros(s);
  if (s == "-0") s = "0";
  return s;
}

namespace detail {

double roundByShownDigits(double value, int decimals, bool halvesToEven) {
  if (!std::isfinite(value)) return value;
  std::string s = formatNumber(value);
  bool negative = !s.empty() && s[0] == '-';
  if (negative) s.erase(0, 1);
  size_t point = s.find('.');
  std::string whole = point == std::string::npos ? s : s.substr(0, point);
  std::string frac = point == std::string::npos ? std::string() : s.substr(point + 1);
  if (decimals < 0) decimals = 0;
  // Nothing to round: the value is what it shows (0.9999999999999998 shows, and is, 1).
  if (static_cast<int>(frac.size()) <= decimals) {
    double shown = std::strtod(s.c_str(), nullptr);
    return negative ? -shown : shown;  // s is never "0" when negative
  }
  std::string kept = whole + frac.substr(0, decimals);
  char next = frac[decimals];
  bool restNonZero = frac.find_first_not_of('0', decimals + 1) != std::string::npos;
  bool up = false;
  if (next > '5') {
    up = true;
  } else if (next == '5') {
    if (restNonZero || !halvesToEven) {
      up = true;
    } else {
      up = ((kept.back() - '0') % 2) == 1;
    }
  }
  if (up) {
    int i = static_cast<int>(kept.size()) - 1;
    while (i >= 0 && kept[i] == '9') kept[i--] = '0';
    if (i < 0) {
      kept.insert(kept.begin(), '1');
    } else {
      ++kept[i];
    }
  }
  std::string text = kept.substr(0, kept.size() - decimals);
  if (decimals > 0) text += "." + kept.substr(kept.size() - decimals);
  double result = std::strtod(text.c_str(), nullptr);
  // Rounding to zero gives zero, never a negative zero.
  return negative && result != 0 ? -result : result;
}

}  // namespace detail

std::string formatInt(long long value) { return std::to_string(value); }

std::string formatTwoDigits(long long value) {
  std::string s = std::to_string(value);
  return value >= 0 && value < 10 ? "0" + s : s;
}

}  // namespace core
