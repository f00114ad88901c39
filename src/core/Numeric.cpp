#include "core/Numeric.h"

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
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.15g", value);
  std::string s(buf);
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

namespace {

enum class Halves { AwayFromZero, ToEven };

double roundDecimal(double value, int decimals, Halves halves) {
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
    return negative ? -shown : shown;
  }
  std::string kept = whole + frac.substr(0, decimals);
  char next = frac[decimals];
  bool restNonZero = frac.find_first_not_of('0', decimals + 1) != std::string::npos;
  bool up = false;
  if (next > '5') {
    up = true;
  } else if (next == '5') {
    if (restNonZero || halves == Halves::AwayFromZero) {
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
  return negative ? -result : result;
}

}  // namespace

double roundHalfAwayFromZero(double value, int decimals) {
  return roundDecimal(value, decimals, Halves::AwayFromZero);
}

double roundHalfEven(double value, int decimals) {
  return roundDecimal(value, decimals, Halves::ToEven);
}

std::string formatInt(long long value) { return std::to_string(value); }

}  // namespace core
