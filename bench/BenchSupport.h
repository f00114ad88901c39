#pragma once
// What the benchmark programs share: the clock, medians, and raw SQLite statements for the lower
// bounds they print beside the program's own figures.
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }
inline double milliseconds(Clock::time_point start) { return seconds(start) * 1000; }

inline double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Stops the program with the engine's message when a raw SQLite call failed.
inline void check(int rc, sqlite3* db, const char* what) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
    std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
    std::exit(1);
  }
}

// Prepares, runs and finalizes one statement, reading every field of every row as text; returns
// the number of bytes read, so the work cannot be optimised away.
inline size_t readAll(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* stmt = nullptr;
  check(sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &stmt, nullptr), db, sql.c_str());
  size_t bytes = 0;
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
    for (int f = 0; f < sqlite3_column_count(stmt); ++f) {
      const unsigned char* text = sqlite3_column_text(stmt, f);
      if (text) bytes += std::string(reinterpret_cast<const char*>(text)).size();
    }
  check(rc, db, sql.c_str());
  sqlite3_finalize(stmt);
  return bytes;
}

}  // namespace bench
