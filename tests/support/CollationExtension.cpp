// The console's Chinese collation as a SQLite extension, loaded by the SQLite ODBC driver of the
// tests (LoadExt), so that statements sent through ODBC sort as on the console's own connections.
#include <sqlite3ext.h>

#include "db/Collation.h"

SQLITE_EXTENSION_INIT1

extern "C" int sqlite3_extension_init(sqlite3* connection, char** error, const sqlite3_api_routines* api) {
  SQLITE_EXTENSION_INIT2(api);
  (void)error;
  return db::registerChineseCollation(connection);
}
