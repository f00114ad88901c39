// The two spreadsheet exports of the order window for the 16-company contest: the ready-made
// forecast of 9 years, its quantities raised so that every company gets an order of every row,
// turned into orders by the generator (about 2,800). Per round: the order cards of all orders and
// the manual-play list of all orders, each from the query to the saved workbook.
// Usage: bench_order_exports [rounds] [folder to keep the written workbooks in]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "BenchSupport.h"
#include "LargeOrderBook.h"
#include "core/Random.h"
#include "db/Connection.h"
#include "db/Quote.h"
#include "db/Schema.h"
#include "orders/ManualPlayExport.h"
#include "orders/OrderCards.h"
#include "orders/OrderGenerator.h"
#include "orders/ReadyMadeOrders.h"

namespace fs = std::filesystem;
using bench::Clock;
using bench::median;
using bench::milliseconds;

namespace {}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  fs::path folder = fs::temp_directory_path() / "zorada-bench-order-exports";
  fs::path output = argc > 2 ? fs::path(argv[2]) : folder / "out";
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::create_directories(output);
  db::createStandardDatabase(folder);
  auto connection = db::open("Initial Catalog=zaz;Data Source=", folder);
  db::Connection& c = *connection;
  bench::fillLargeOrderBook(c, ZORADA_INSTALL_FOLDER);

  const fs::path templates = fs::path(ZORADA_INSTALL_FOLDER) / "templates";
  std::vector<double> cards, manual;
  int cardCount = 0, manualCount = 0;
  for (int round = 0; round < rounds; ++round) {
    auto start = Clock::now();
    cardCount = orders::exportOrderCards(c, {}, templates / orders::kCardTemplate, output / "卡片订单.xlsx");
    cards.push_back(milliseconds(start));
    start = Clock::now();
    manualCount =
        orders::exportManualPlayOrders(c, templates / orders::kManualPlayTemplate, output / "手工4.0订单.xlsx");
    manual.push_back(milliseconds(start));
  }
  std::printf("order cards:       %d cards, median %.0f ms over %d rounds\n", cardCount, median(cards), rounds);
  std::printf("manual-play list:  %d orders, median %.0f ms over %d rounds\n", manualCount, median(manual), rounds);
  connection.reset();
  if (argc <= 2) fs::remove_all(folder);
  return 0;
}
