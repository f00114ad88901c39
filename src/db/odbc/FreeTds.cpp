/*
 * Builds the FreeTDS connection string from ConnectionSettings and opens an OdbcConnection with
 * it. Values are escaped with braces, and a setting FreeTDS cannot carry raises db::Error before
 * any connection is tried.
 */
#include "db/odbc/FreeTds.h"

#include "db/odbc/ConnectionString.h"
#include "db/odbc/OdbcConnection.h"

namespace db::odbc {

std::string freeTdsConnectionString(const ConnectionSettings& settings) {
  return connectionString("FreeTDS",
                          {{"Server", settings.server},
                           {"Port", std::to_string(settings.port)},
                           {"TDS_Version", settings.tdsVersion},
                           {"ClientCharset", "UTF-8"},
                           {"Database", settings.catalog},
                           {"UID", settings.user},
                           {"PWD", settings.password}},
                          Escaping::Braces);
}

std::unique_ptr<Connection> openServer(const ConnectionSettings& settings) {
  // The server name is passed apart from the string, which holds the password, so connection
  // messages can name the server alone.
  return std::make_unique<OdbcConnection>(freeTdsConnectionString(settings), settings.catalog, settings.server,
                                          settings.loginTimeoutSeconds);
}

}  // namespace db::odbc
