#pragma once
// The engines the logic suites run on. Every suite runs on the embedded engine and once more
// through the ODBC layer (ctest runs the binary again with ZORADA_TEST_ENGINE=sqlite-odbc): unixODBC
// with Debian's SQLite ODBC driver on the same database file, every statement translated by the
// embedded dialect before it goes to the driver, and the console's Chinese collation loaded into
// the driver. With ZORADA_TEST_ENGINE=server the suites run on the SQL Server that
// ZORADA_TEST_SERVER names (see README).
//
// The drivers come from a private odbcinst.ini (ODBCSYSINI / ODBCINSTINI) registering Debian's
// SQLite ODBC driver as "SQLite3" and FreeTDS as "FreeTDS", without touching the machine's own
// driver list.
#include <filesystem>
#include <memory>
#include <string>

#include "db/Connection.h"

namespace testing_support {

enum class Engine { Embedded, SqliteOdbc, Server };

// A test that plays a company's program on the database file (a plain SQLite connection) has no
// such file on a server: it is skipped there.
#define ZORADA_SKIP_ON_SERVER()                                       \
  if (testing_support::engine() != testing_support::Engine::Server) { \
  } else                                                              \
    GTEST_SKIP() << "plays a company's program on the database file, which a server does not have"

// The engine of this run, from ZORADA_TEST_ENGINE ("embedded" when unset).
Engine engine();

// A connection to a database of an embedded data folder on the run's engine. master is always
// the embedded engine's own: it carries out the maintenance statements. On a server the database
// is a copy of the embedded one made at its first opening (see Engines.cpp).
std::unique_ptr<db::Connection> openDatabase(const std::filesystem::path& dataPath, const std::string& catalog);

// Sets the driver environment once per test process, before the first ODBC call.
void useTestDrivers();

// A connection through unixODBC and the SQLite ODBC driver to a database file, created when
// missing, in the test configuration described above.
std::unique_ptr<db::Connection> openSqliteOdbc(const std::filesystem::path& file);

// The SQL Server the environment names (ZORADA_TEST_SERVER, ZORADA_TEST_USER,
// ZORADA_TEST_PASSWORD, ZORADA_TEST_PORT, and ZORADA_TEST_DATABASE, "tempdb" when unset) as a
// connection string of the system; empty when none is named.
std::string testServerConnectionString();

}  // namespace testing_support
