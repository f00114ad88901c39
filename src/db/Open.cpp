#include <strings.h>

#include <charconv>

#include "core/Text.h"
#include "db/Connection.h"
#include "db/EmbeddedConnection.h"
#include "db/odbc/FreeTds.h"

namespace db {

namespace {

bool keyIs(const std::string& key, const char* name) { return strcasecmp(key.c_str(), name) == 0; }

// A whole positive number; anything else keeps the default.
void readCount(const std::string& value, int& target) {
  int parsed = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
  if (error == std::errc() && end == value.data() + value.size() && parsed > 0) target = parsed;
}

}  // namespace

ConnectionSettings parseConnectionString(std::string_view text) {
  ConnectionSettings settings;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(';', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view part = text.substr(start, end - start);
    size_t eq = part.find('=');
    if (eq != std::string_view::npos) {
      std::string key = core::trim(part.substr(0, eq));
      std::string value = core::trim(part.substr(eq + 1));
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
    start = end + 1;
  }
  return settings;
}

std::unique_ptr<Connection> open(std::string_view connectionString, const std::filesystem::path& dataPath) {
  ConnectionSettings settings = parseConnectionString(connectionString);
  if (settings.server.empty()) return std::make_unique<embedded::EmbeddedConnection>(dataPath, settings.catalog);
  return odbc::openServer(settings);
}

}  // namespace db
