#include "db/odbc/FreeTds.h"

#include "db/odbc/OdbcConnection.h"

namespace db::odbc {

std::string connectionValue(std::string_view value) {
  bool plain = value.find_first_of(";{}=") == std::string_view::npos &&
               (value.empty() || (value.front() != ' ' && value.back() != ' '));
  if (plain) return std::string(value);
  std::string out = "{";
  for (char c : value) {
    out += c;
    if (c == '}') out += '}';
  }
  return out + "}";
}

std::string freeTdsConnectionString(const ConnectionSettings& settings) {
  return "Driver={FreeTDS};Server=" + connectionValue(settings.server) + ";Port=" + std::to_string(settings.port) +
         ";TDS_Version=" + connectionValue(settings.tdsVersion) +
         ";ClientCharset=UTF-8;Database=" + connectionValue(settings.catalog) +
         ";UID=" + connectionValue(settings.user) + ";PWD=" + connectionValue(settings.password) + ";";
}

std::unique_ptr<Connection> openServer(const ConnectionSettings& settings) {
  return std::make_unique<OdbcConnection>(freeTdsConnectionString(settings), settings.catalog, settings.server,
                                          settings.loginTimeoutSeconds);
}

}  // namespace db::odbc
