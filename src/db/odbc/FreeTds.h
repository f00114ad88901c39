#pragma once
// SQL Server through unixODBC and the FreeTDS driver (Debian's tdsodbc registers it as "FreeTDS").
#include <memory>
#include <string>
#include <string_view>

#include "db/Connection.h"

namespace db::odbc {

// "Driver={FreeTDS};Server=...;Port=...;TDS_Version=...;ClientCharset=UTF-8;Database=...;UID=...;PWD=...;"
std::string freeTdsConnectionString(const ConnectionSettings& settings);

// A value of an ODBC connection string: as it is, or in braces ("}" doubled) when it holds a
// character that would end or open a value.
std::string connectionValue(std::string_view value);

std::unique_ptr<Connection> openServer(const ConnectionSettings& settings);

}  // namespace db::odbc
