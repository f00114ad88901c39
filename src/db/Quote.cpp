/*
 * Builds SQL string literals by doubling each single quote, so O'Neil becomes 'O''Neil', and puts
 * N before national ones.
 */
#include "db/Quote.h"

namespace db {

std::string escape(std::string_view value) {
  std::string out;
  out.reserve(value.size() + 2);
  for (char c : value) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out;
}

std::string quote(std::string_view value) { return "'" + escape(value) + "'"; }

std::string quote(std::string_view value, bool national) { return (national ? "N" : "") + quote(value); }

}  // namespace db
