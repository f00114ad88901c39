#pragma once
// SQL Server through unixODBC and the FreeTDS driver (Debian's tdsodbc registers it as "FreeTDS").
#include <memory>
#include <string>

#include "db/Connection.h"

namespace db::odbc {

// "Driver={FreeTDS};Server=...;Port=...;TDS_Version=...;ClientCharset=UTF-8;Database=...;UID=...;PWD=...;"
// with FreeTDS's escaping; throws db::Error for a value FreeTDS cannot carry.
std::string freeTdsConnectionString(const ConnectionSettings& settings);

std::unique_ptr<Connection> openServer(const ConnectionSettings& settings);

}  // namespace db::odbc
