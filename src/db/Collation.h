#pragma once
// The order of text on a server: Chinese_PRC_CI_AS sorts Chinese by pinyin and ignores letter
// case and trailing blanks. The console registers a SQLite collation of that name on its own
// connections and names it in its ORDER BY and GROUP BY clauses (see Dialect), so the embedded
// engine sorts as a server does. The name never enters the stored schema: any SQLite client still
// opens the file.
#include <sqlite3.h>

namespace db {

inline constexpr const char* kChineseCollation = "Chinese_PRC_CI_AS";

// Registers the collation on a SQLite connection; returns a SQLite result code.
int registerChineseCollation(sqlite3* connection);

}  // namespace db
