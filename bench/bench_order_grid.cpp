// Loading the market order grid of the order window for the 16-company contest: the ready-made
// forecast of 9 years, its quantities raised so that every company gets an order of every row,
// turned into orders by the generator (about 2,800). Per round: the time from the query to a
// filled table with its totals in a new panel (as each opening of the window does it), and the
// same split into the query with the grid of texts and the table shown from it. Run with QT_QPA_PLATFORM=offscreen.
// Usage: bench_order_grid [rounds]
#include <QApplication>
#include <QTableWidget>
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
#include "orders/MarketOrderMaintenance.h"
#include "orders/OrderGenerator.h"
#include "orders/ReadyMadeOrders.h"
#include "orders/windows/MarketOrderPanel.h"
#include "state/ProgramState.h"
#include "ui/GridAdapter.h"

namespace fs = std::filesystem;
using bench::Clock;
using bench::median;
using bench::milliseconds;

namespace {}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  fs::path folder = fs::temp_directory_path() / "zorada-bench-order-grid";
  fs::remove_all(folder);
  fs::create_directories(folder);
  db::createStandardDatabase(folder);
  auto& state = state::program();
  state.SharedConnection = db::open("Initial Catalog=zaz;Data Source=", folder);
  state.YearCount = 6;
  db::Connection& c = *state.SharedConnection;
  auto generated = bench::fillLargeOrderBook(c, ZORADA_INSTALL_FOLDER);
  std::printf("orders: %d (from %d forecast rows)\n", generated.ordersInserted - generated.ordersRemoved,
              generated.forecastRows);

  std::vector<double> logic, table, panel;
  double quantityTotal = 0, amountTotal = 0;
  int rows = 0;
  for (int round = 0; round < rounds; ++round) {
    {
      orders::MarketOrderMaintenance maintenance(c);
      QTableWidget widget;
      widget.resize(560, 540);
      auto* adapter = new ui::GridAdapter(&widget);
      auto start = Clock::now();
      maintenance.载入订单数据();
      logic.push_back(milliseconds(start));
      auto shown = Clock::now();
      adapter->bind(&maintenance.Grid1);
      table.push_back(milliseconds(shown));
      rows = maintenance.Grid1.rows() - 2;
    }
    orders::MarketOrderPanel orderPanel;
    auto start = Clock::now();
    orderPanel.open();  // query, grid of texts, table and totals, as the window does it
    panel.push_back(milliseconds(start));
    quantityTotal = orderPanel.maintenance().quantityTotal();
    amountTotal = orderPanel.maintenance().amountTotal();
  }
  std::printf("rows in the grid: %d, totals %.0f / %.0f\n", rows, quantityTotal, amountTotal);
  std::printf("query + grid of texts: median %.1f ms\n", median(logic));
  std::printf("table from the grid:   median %.1f ms\n", median(table));
  std::printf("panel open (whole):    median %.1f ms over %d rounds\n", median(panel), rounds);
  state.SharedConnection.reset();
  fs::remove_all(folder);
  return 0;
}
