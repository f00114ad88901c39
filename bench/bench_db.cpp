// Single-row inserts (autocommitted) and point queries through db::Connection beside the same
// statements through raw SQLite, on the embedded engine's own file settings: WAL, and durable
// commits (synchronous=FULL) as the console uses them, beside synchronous=NORMAL to show what
// durability costs. Both sides always run at the same setting.
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "db/Connection.h"
#include "db/Schema.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Order numbers "1P1-i" are unique while i never repeats; the caller's row counter keeps climbing
// across both sides, all rounds and both settings.
std::string insertText(int i) {
  return "insert into 市场订单 values('1P1-" + std::to_string(i) +
         "','P1','3','5.5','17','1','','本地','1','','','','','','')";
}

// Cycles through the 16 companies inserted in main: i=17 gives U2.
std::string queryText(int i) { return "select * from 公司信息 where 公司编号='U" + std::to_string(i % 16 + 1) + "'"; }

// Errors are ignored here; every column is read as text so the raw side pays for the same
// conversion the connection does.
void rawRun(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr);
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    for (int c = 0; c < sqlite3_column_count(stmt); ++c) sqlite3_column_text(stmt, c);
  }
  sqlite3_finalize(stmt);
}

// Returns operations per second: 20,000 calls in 2 s give 10,000/s.
template <class F>
double rate(int n, F f) {
  auto start = Clock::now();
  for (int i = 0; i < n; ++i) f(i);
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return n / seconds;
}

}  // namespace

int main(int argc, char** argv) {
  // The argument is the number of operations timed in each pass.
  int n = argc > 1 ? std::stoi(argv[1]) : 20000;
  fs::path folder = fs::temp_directory_path() / "zorada-bench-db";
  fs::remove_all(folder);
  fs::create_directories(folder);
  db::createStandardDatabase(folder);
  auto connection = db::open("Initial Catalog=zaz;Data Source=", folder);
  for (int i = 1; i <= 16; ++i)
    connection->execute("insert into 公司信息 values('U" + std::to_string(i) +
                        "','U1','','50','1','广告业务','','','','','','','','','','','50')");

  sqlite3* raw = nullptr;
  sqlite3_open((folder / "zaz.mdf").c_str(), &raw);
  sqlite3_exec(raw, "PRAGMA journal_mode=WAL;", nullptr, nullptr, nullptr);
  sqlite3_busy_timeout(raw, 10000);

  // A single counter for both sides, so inserts never reuse an order number.
  int row = 0;
  for (const char* synchronous : {"FULL", "NORMAL"}) {
    std::string pragma = std::string("PRAGMA synchronous=") + synchronous;
    sqlite3_exec(raw, pragma.c_str(), nullptr, nullptr, nullptr);
    connection->execute(pragma);
    // Alternate rounds so that neither side profits from a warmer cache.
    double connInsert = 0, rawInsert = 0, connQuery = 0, rawQuery = 0;
    // Three rounds are summed and then divided by 3 below, giving the mean rate.
    for (int round = 0; round < 3; ++round) {
      rawInsert += rate(n, [&](int) { rawRun(raw, insertText(row++)); });
      connInsert += rate(n, [&](int) { connection->execute(insertText(row++)); });
      rawQuery += rate(n, [&](int i) { rawRun(raw, queryText(i)); });
      connQuery += rate(n, [&](int i) { connection->query(queryText(i)); });
    }
    std::printf("synchronous=%s\n", synchronous);
    // Overhead is how much faster raw SQLite ran: raw 12,000/s against 10,000/s through the
    // connection gives 20.0%.
    std::printf("  autocommitted single-row inserts: db::Connection %.0f/s, raw SQLite %.0f/s, overhead %.1f%%\n",
                connInsert / 3, rawInsert / 3, (rawInsert / connInsert - 1) * 100);
    std::printf("  point queries:                    db::Connection %.0f/s, raw SQLite %.0f/s, overhead %.1f%%\n",
                connQuery / 3, rawQuery / 3, (rawQuery / connQuery - 1) * 100);
  }
  // The raw handle is closed before the folder holding the database is removed.
  sqlite3_close(raw);
  fs::remove_all(folder);
  return 0;
}
