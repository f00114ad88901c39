/*
 * Two byte-level helpers: trim cuts a set of characters from both ends, and asciiUpper raises only
 * a to z.
 */
#include "core/Text.h"

namespace core {

std::string trim(std::string_view text, std::string_view characters) {
  size_t b = text.find_first_not_of(characters);
  // Text made only of trimmed characters gives an empty string.
  if (b == std::string_view::npos) return {};
  size_t e = text.find_last_not_of(characters);
  return std::string(text.substr(b, e - b + 1));
}

std::string asciiUpper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace core
