#pragma once
// ODBC connection strings ("Driver={FreeTDS};Server=...;PWD=...;"), each value written as the
// driver reads it. A value the driver cannot carry is refused before connecting, with a message
// that names the character, rather than sent in a form the driver would read as something else.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace db::odbc {

enum class Escaping {
  // FreeTDS: a value in braces runs to the first "};" (or the end), braces inside it kept as
  // they are; outside braces a value runs to the next ';'.
  Braces,
  // Debian's SQLite ODBC driver: no braces; every value runs to the next ';'.
  None,
};

struct Attribute {
  std::string key;    // "PWD"
  std::string value;  // as the data source must receive it
};

// "Driver={name};key=value;...;". Throws db::Error naming the attribute and the character when a
// value cannot be carried.
std::string connectionString(std::string_view driver, const std::vector<Attribute>& attributes, Escaping escaping);

// One value as connectionString writes it.
std::string connectionValue(std::string_view key, std::string_view value, Escaping escaping);

}  // namespace db::odbc
