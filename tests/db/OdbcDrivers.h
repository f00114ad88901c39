#pragma once
// The ODBC drivers of the tests: a private odbcinst.ini (ODBCSYSINI / ODBCINSTINI) registering
// Debian's SQLite ODBC driver as "SQLite3" and FreeTDS as "FreeTDS", so the ODBC layer is tested
// on every run without a SQL Server and without touching the machine's own driver list.
#include <filesystem>
#include <memory>
#include <string>

#include "db/Connection.h"
#include "support/TempDatabase.h"

namespace odbc_tests {

// Sets the environment once per test process, before the first ODBC call.
void useTestDrivers();

// A connection through unixODBC and the SQLite ODBC driver to a new database file in folder.
std::unique_ptr<db::Connection> openSqliteOdbc(const std::filesystem::path& folder);

// The SQL Server the environment names (ZORADA_TEST_SERVER, ZORADA_TEST_USER,
// ZORADA_TEST_PASSWORD, and ZORADA_TEST_DATABASE, "tempdb" when unset) as a connection string
// of the system; empty when none is named.
std::string testServerConnectionString();

}  // namespace odbc_tests
