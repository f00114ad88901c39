/*
 * Turns an ADO-style connection string into ConnectionSettings and back. parseConnectionString
 * reads its key=value parts, and connectionStringValue quotes a value so that the parse reads it
 * back whole. open hands the settings to the embedded engine when no server is named, otherwise to
 * odbc::openServer.
 */
#include <strings.h>

#include <charconv>

#include "core/Text.h"
#include "db/Connection.h"
#include "db/EmbeddedConnection.h"
#include "db/odbc/FreeTds.h"

namespace db {

namespace {

// Key names match without regard to ASCII letter case, so "server" and "SERVER" both set the
// server.
bool keyIs(const std::string& key, const char* name) { return strcasecmp(key.c_str(), name) == 0; }

// A whole positive number; anything else keeps the default.
void readCount(const std::string& value, int& target) {
  // The whole text must be consumed and the result must be above 0: "12" sets 12, while "12x", "
  // 12", "0", "-3" and "" leave target as it was.
  int parsed = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
  if (error == std::errc() && end == value.data() + value.size() && parsed > 0) target = parsed;
}

}  // namespace

std::string connectionStringValue(std::string_view value) {
  // A value with no ';', no quote and no blank at either end is written as it is. Anything else
  // goes between double quotes with each '"' doubled, so a;b"c becomes "a;b""c", which
  // parseConnectionString reads back as a;b"c.
  bool plain = value.find_first_of(";'\"") == std::string_view::npos && core::trim(value) == value;
  if (plain) return std::string(value);
  std::string out = "\"";
  for (char c : value) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

ConnectionSettings parseConnectionString(std::string_view text) {
  ConnectionSettings settings;
  size_t at = 0;
  while (at < text.size()) {
    size_t eq = text.find('=', at);
    size_t semicolon = text.find(';', at);
    // A part with no '=' before the next ';' is skipped, and text after the last ';' that has no
    // '=' ends the parse.
    if (eq == std::string_view::npos || (semicolon != std::string_view::npos && semicolon < eq)) {
      // A part without a value.
      if (semicolon == std::string_view::npos) break;
      at = semicolon + 1;
      continue;
    }
    std::string key = core::trim(text.substr(at, eq - at));
    at = eq + 1;
    while (at < text.size() && text[at] == ' ') ++at;
    std::string value;
    if (at < text.size() && (text[at] == '"' || text[at] == '\'')) {
      // A quoted value runs to its closing quote; a doubled quote stands for one.
      const char quote = text[at++];
      while (at < text.size()) {
        if (text[at] == quote) {
          if (at + 1 < text.size() && text[at + 1] == quote) {
            value += quote;
            at += 2;
            continue;
          }
          ++at;
          break;
        }
        value += text[at++];
      }
      size_t end = text.find(';', at);
      // Anything between the closing quote and the next ';' is dropped; an unclosed quote takes
      // the rest of the text.
      at = end == std::string_view::npos ? text.size() : end + 1;
    } else {
      size_t end = text.find(';', at);
      if (end == std::string_view::npos) end = text.size();
      value = core::trim(text.substr(at, end - at));
      at = end + 1;
    }
    if (keyIs(key, "Initial Catalog") || keyIs(key, "Database"))
      settings.catalog = value;
    else if (keyIs(key, "Data Source") || keyIs(key, "Server"))
      settings.server = value;
    else if (keyIs(key, "User ID") || keyIs(key, "UID"))
      settings.user = value;
    else if (keyIs(key, "password") || keyIs(key, "PWD"))
      settings.password = value;
    else if (keyIs(key, "Port"))
      readCount(value, settings.port);
    else if (keyIs(key, "TDS_Version") && !value.empty())
      settings.tdsVersion = value;
    else if (keyIs(key, "Connect Timeout"))
      readCount(value, settings.loginTimeoutSeconds);
  }
  return settings;
}

std::unique_ptr<Connection> open(std::string_view connectionString, const std::filesystem::path& dataPath) {
  ConnectionSettings settings = parseConnectionString(connectionString);
  if (settings.server.empty()) return std::make_unique<embedded::EmbeddedConnection>(dataPath, settings.catalog);
  return odbc::openServer(settings);
}

}  // namespace db
