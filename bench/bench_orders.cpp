// Order generation for the largest contest (16 companies, 9 years, 5 markets, 4 products) on the
// embedded engine, beside the time raw SQLite needs to insert the same order rows in one
// transaction: the lower bound of any generation that writes those rows. Usage: bench_orders
// [rounds]
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "core/Codes.h"
#include "core/Numeric.h"
#include "core/Random.h"
#include "db/Connection.h"
#include "db/Quote.h"
#include "db/Schema.h"
#include "orders/OrderGenerator.h"

namespace fs = std::filesystem;
using bench::check;
using bench::Clock;
using bench::median;
using bench::seconds;

namespace {

constexpr int kCompanies = 16;

// A forecast of 9 years: about three to five units per company and row, prices around 4 to 9.
void insertForecast(db::Connection& c) {
  db::Transaction transaction(c);
  for (int year = 1; year <= 9; ++year) {
    for (const auto& market : core::markets()) {
      for (int p = 0; p < 4; ++p) {
        int quantity = kCompanies * (3 + (year + p) % 3) + (year * 7 + market.sortKey * 3 + p) % 11;
        double price = 4.5 + p * 1.3 + (year % 4) * 0.2;
        c.execute("insert into 市场预测 values(" + db::quote(std::to_string(year)) + "," + db::quote(market.letter) +
                  "," + db::quote(core::products()[p]) + "," + db::quote(std::to_string(quantity)) + "," +
                  db::quote(core::formatNumber(core::roundHalfAwayFromZero(price, 1))) + ")");
      }
    }
  }
  transaction.commit();
}

// Deletes the orders and inserts the given rows again with one prepared statement in one
// transaction.
void rawInsert(sqlite3* db, const std::vector<std::vector<std::string>>& rows) {
  check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db, "begin");
  check(sqlite3_exec(db, "delete from 市场订单", nullptr, nullptr, nullptr), db, "delete");
  sqlite3_stmt* stmt = nullptr;
  check(sqlite3_prepare_v2(db, "insert into 市场订单 values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)", -1, &stmt, nullptr), db,
        "prepare");
  for (const auto& row : rows) {
    for (size_t i = 0; i < row.size(); ++i)
      sqlite3_bind_text(stmt, static_cast<int>(i + 1), row[i].c_str(), static_cast<int>(row[i].size()), SQLITE_STATIC);
    check(sqlite3_step(stmt), db, "insert");
    sqlite3_reset(stmt);
  }
  sqlite3_finalize(stmt);
  check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = argc > 1 ? std::stoi(argv[1]) : 9;
  fs::path folder = fs::temp_directory_path() / "zorada-bench-orders";
  fs::remove_all(folder);
  fs::create_directories(folder);
  db::createStandardDatabase(folder);
  auto connection = db::open("Initial Catalog=zaz;Data Source=", folder);
  connection->execute("update 规则库_重要参数 set 企业数量='16'");
  insertForecast(*connection);

  sqlite3* raw = nullptr;
  sqlite3_open((folder / "zaz.mdf").c_str(), &raw);
  sqlite3_exec(raw, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
  sqlite3_busy_timeout(raw, 10000);

  core::ClockRandom clockRandom;
  std::vector<double> generation, reseeding, lowerBound;
  long long clockAttempts = 0;
  int forecastRows = 0, orderCount = 0;
  for (int round = 0; round < rounds; ++round) {
    // The generation as the program runs it, with core::ClockRandom.
    orders::OrderGenerator generator(*connection, clockRandom);
    auto start = Clock::now();
    auto result = generator.run(orders::GenerationSettings{});
    generation.push_back(seconds(start));
    clockAttempts += result.attempts;
    forecastRows = result.forecastRows;
    orderCount = result.ordersInserted - result.ordersRemoved;

    // The same rows through raw SQLite: one prepared statement, one transaction.
    auto stored = connection->query("select * from 市场订单");
    std::vector<std::vector<std::string>> rows;
    for (size_t r = 0; r < stored.rowCount(); ++r) {
      std::vector<std::string> row;
      for (size_t c = 0; c < stored.columnCount(); ++c) row.push_back(stored.text(r, c));
      rows.push_back(std::move(row));
    }
    start = Clock::now();
    rawInsert(raw, rows);
    lowerBound.push_back(seconds(start));

    // The clock reseeds of that run alone.
    start = Clock::now();
    for (long long a = 0; a < result.attempts; ++a) clockRandom.reseed();
    reseeding.push_back(seconds(start));
  }
  sqlite3_close(raw);

  double g = median(generation);
  double b = median(lowerBound);
  double r = median(reseeding);
  std::printf("market of %d companies, 9 years, 5 markets, 4 products: %d forecast rows, about %d orders\n", kCompanies,
              forecastRows, orderCount);
  std::printf("raw SQLite insert of the same rows, one transaction:  %8.2f ms (lower bound)\n", b * 1000);
  std::printf("generation with core::ClockRandom:                   %8.2f ms  ratio %5.2f  (%.1f attempts per row)\n",
              g * 1000, g / b, static_cast<double>(clockAttempts) / rounds / forecastRows);
  std::printf("  of which the ClockRandom reseeds (one per attempt): %8.2f ms\n", r * 1000);
  std::printf("medians of %d rounds\n", rounds);
  fs::remove_all(folder);
  return 0;
}
