#include <strings.h>

#include "core/Text.h"
#include "db/Connection.h"
#include "db/EmbeddedConnection.h"

namespace db {

namespace {

bool keyIs(const std::string& key, const char* name) { return strcasecmp(key.c_str(), name) == 0; }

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
    }
    start = end + 1;
  }
  return settings;
}

std::unique_ptr<Connection> open(std::string_view connectionString, const std::filesystem::path& dataPath) {
  ConnectionSettings settings = parseConnectionString(connectionString);
  if (settings.server.empty()) return std::make_unique<embedded::EmbeddedConnection>(dataPath, settings.catalog);
  throw Error("无法连接 SQL Server“" + settings.server +
              "”: 此版本只带有内置数据库引擎，尚不能连接 SQL Server。请清空 config.ini 以使用内置数据库。");
}

}  // namespace db
