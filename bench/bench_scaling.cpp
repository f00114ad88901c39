// Every teacher action at several contest sizes. For each size a contest of six years is built
// (forecast and orders made by the program's own generator, advertising, orders taken, defaults,
// rankings and the three reports of every company and year), and each action of year 6 is timed
// on the embedded engine beside its lower bound: the same statements and appended rows, as the
// engine received them, replayed through raw SQLite in one transaction (for the spreadsheet and
// file exports only their reads, so the file work is all that separates the two). The exponent k
// fits time ∝ companies^k over the sizes. Prints a Markdown table.
// Usage: bench_scaling [rounds] [companies ...]   (defaults: 7 rounds; 8 16 24 48 100)
// With BENCH_ONLY set, only the actions whose name contains its text are timed.
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "ClassContest.h"
#include "RecordingConnection.h"
#include "analysis/CostStructure.h"
#include "analysis/Dupont.h"
#include "analysis/FiveForce.h"
#include "analysis/MarketAnalysis.h"
#include "core/Codes.h"
#include "core/Numeric.h"
#include "core/Random.h"
#include "db/Collation.h"
#include "db/Connection.h"
#include "db/Quote.h"
#include "db/Schema.h"
#include "meeting/Advertising.h"
#include "meeting/BidRanking.h"
#include "meeting/BoardRefresh.h"
#include "meeting/SelectionBoard.h"
#include "orders/ManualPlayExport.h"
#include "orders/MarketForecast.h"
#include "orders/MarketOrderMaintenance.h"
#include "orders/OrderCards.h"
#include "orders/OrderFile.h"
#include "orders/OrderGenerator.h"
#include "reports/ReportDeclaration.h"
#include "scoring/AnnualResults.h"
#include "scoring/FinalScore.h"
#include "scoring/OrderViews.h"
#include "scoring/分数规则.h"

namespace fs = std::filesystem;
using bench::Clock;
using bench::median;
using bench::milliseconds;

namespace {

// Every contest is built for six years, and each action works on the last of them.
constexpr int kYears = 6;
const std::string kYear = "6";
const fs::path kInstall = ZORADA_INSTALL_FOLDER;

// Formats the company count for the folder name.
std::string n(double v) { return core::formatNumber(v); }

// One timed action: work receives the round index, which the per-company actions use to pick the
// company code.
struct Action {
  const char* name;
  std::function<void(int round)> work;
  bool onlyReadsInBound = false;  // a file export: the bound holds its reads only
};

// One median per contest size, in the order of the sizes.
struct Figures {
  std::vector<double> time, bound;  // per size, milliseconds
};

// Least-squares slope of log(value) against log(companies), so time ∝ companies^k. For example,
// sizes 8 and 16 with times 2 and 8 ms give a slope of ln 4 / ln 2 = 2. It returns 0 when the
// sizes do not vary, as with a single size.
double exponent(const std::vector<int>& sizes, const std::vector<double>& values) {
  double mx = 0, my = 0;
  for (size_t i = 0; i < sizes.size(); ++i) {
    mx += std::log(sizes[i]);
    my += std::log(values[i]);
  }
  mx /= sizes.size();
  my /= sizes.size();
  double sxy = 0, sxx = 0;
  for (size_t i = 0; i < sizes.size(); ++i) {
    sxy += (std::log(sizes[i]) - mx) * (std::log(values[i]) - my);
    sxx += (std::log(sizes[i]) - mx) * (std::log(sizes[i]) - mx);
  }
  return sxx > 0 ? sxy / sxx : 0;
}

// Picks the unit by size: 1234 gives "1.23 s", 45.6 gives "46 ms", and 3.456 gives "3.46 ms".
std::string ms(double v) {
  char buffer[32];
  if (v >= 1000)
    std::snprintf(buffer, sizeof buffer, "%.2f s", v / 1000);
  else if (v >= 10)
    std::snprintf(buffer, sizeof buffer, "%.0f ms", v);
  else
    std::snprintf(buffer, sizeof buffer, "%.2f ms", v);
  return buffer;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::stoi(argv[1]) : 7;
  std::vector<int> sizes;
  // Any arguments after the rounds replace the default sizes.
  for (int i = 2; i < argc; ++i) sizes.push_back(std::stoi(argv[i]));
  if (sizes.empty()) sizes = {8, 16, 24, 48, 100};

  // The names and figures are kept across sizes: figures[a] gains one entry per size.
  std::vector<std::string> names;
  std::vector<Figures> figures;
  std::vector<size_t> orderCounts;
  for (int companies : sizes) {
    // The process id and the size in the folder name keep parallel runs and the sizes from sharing
    // a database.
    const fs::path folder =
        fs::temp_directory_path() / ("zorada-bench-scaling-" + std::to_string(getpid()) + "-" + n(companies));
    fs::remove_all(folder);
    fs::create_directories(folder);
    db::createStandardDatabase(folder);
    auto engine = db::open("Initial Catalog=zaz;Data Source=", folder);
    // Every statement goes through the recording wrapper, so each action's statements can later be
    // replayed on the raw handle.
    bench::RecordingConnection c(*engine);
    // The raw handle opens the same database file that the engine writes.
    sqlite3* raw = nullptr;
    sqlite3_open((folder / "zaz.mdf").c_str(), &raw);
    sqlite3_busy_timeout(raw, 60000);
    // The console's own sort order, which its statements name, and durable commits, as its own
    // connection has them.
    db::registerChineseCollation(raw);
    sqlite3_exec(raw, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);

    // The contest is built in order: forecast, generated orders, then the played years, which need
    // those orders.
    const auto codes = core::companyCodes(companies);
    core::ClockRandom random;
    bench::buildForecast(c, companies, kYears);
    orders::OrderGenerator generator(c, random);
    generator.run(orders::GenerationSettings{});
    bench::playYears(c, companies, kYears);
    // Shown in the table header beside each size.
    orderCounts.push_back(static_cast<size_t>(c.query("select count(*) from 市场订单").number(0, 0)));

    // Written once after the years are played, so it holds the taken orders that the generation
    // action overwrites.
    const fs::path orderFile = folder / "orders.csv";
    orders::writeOrderFile(c, orderFile, companies, true);
    const std::string market = "本地", product = "P1";
    // The board of year 6 for one market and product is computed once and reused by the
    // order-taking action in every round.
    core::TextGrid board = meeting::全部数据展示(c, kYear, market, product, companies, random).orderList;
    scoring::分数规则 rules;
    // Initialised once per size, outside the timing, for the final-score action.
    rules.规则初始化(c);

    // The actions are rebuilt for each size and capture that size's connection, codes and folder
    // by reference, so they must run before the folder is removed.
    const std::vector<Action> actions{
        {"订单生成 (order generation)",
         [&](int) {
           // Generation replaces every order; the orders taken before are given back untimed by
           // the order file written above, in the next action.
           orders::OrderGenerator(c, random).run(orders::GenerationSettings{});
         }},
        {"订单文件导入 (order file import)", [&](int) { orders::importOrderFile(c, orderFile, kYears, true); }},
        {"订单文件导出 (order file export)",
         [&](int) { orders::writeOrderFile(c, folder / "out.csv", companies, true); }, true},
        {"市场预测导出 (forecast workbook)",
         [&](int) {
           orders::exportForecast(c, kYears, kInstall / "templates" / orders::kForecastTemplate, folder / "预测.xlsx");
         },
         true},
        {"订单卡片导出 (order cards workbook)",
         [&](int) {
           orders::exportOrderCards(c, {}, kInstall / "templates" / orders::kCardTemplate, folder / "卡片.xlsx");
         },
         true},
        {"手工订单导出 (manual-play workbook)",
         [&](int) {
           orders::exportManualPlayOrders(c, kInstall / "templates" / orders::kManualPlayTemplate,
                                          folder / "手工.xlsx");
         },
         true},
        {"订单载入 (order management grid)",
         [&](int) {
           // A new maintenance object each round, so no grid is reused from an earlier round.
           orders::MarketOrderMaintenance maintenance(c);
           maintenance.载入订单数据();
         }},
        {"广告提交 (advertising, one company)",
         [&](int round) {
           core::TextGrid grid;
           // The grid is initialised and filled from the stored data before it is submitted, so
           // each submission writes a full advertising table.
           meeting::广告表初始化(grid);
           meeting::数据分布(c, grid, codes[round % codes.size()], kYear);
           meeting::submitAdvertising(c, grid, codes[round % codes.size()], kYear);
         }},
        {"排名计算 (bid ranking)", [&](int) { meeting::排名计算(c, kYear); }},
        {"选单刷新 (board refresh)", [&](int) { meeting::全部数据展示(c, kYear, market, product, companies, random); }},
        {"取单 (orders taken on one board)",
         [&](int round) {
           // The companies rotate each round: with 16 codes, row 1 in round 2 gets codes[3].
           for (int r = 1; r < board.rows(); ++r)
             board.setText(r, meeting::kOrderCompany, codes[(static_cast<size_t>(r) + round) % codes.size()]);
           meeting::取单(c, board, codes);
         }},
        {"报表装载 (reports of one company)",
         [&](int round) {
           reports::ReportDeclaration declaration(kYear);
           declaration.chooseCompany(c, codes[round % codes.size()]);
         }},
        {"报表保存 (provisional save)",
         [&](int round) {
           reports::ReportDeclaration declaration(kYear);
           // The company is loaded inside the timing, because a save needs a declaration filled by
           // chooseCompany.
           declaration.chooseCompany(c, codes[round % codes.size()]);
           declaration.provisionalSave(c);
         }},
        {"年度成绩 (annual results)",
         [&](int) {
           // The grid is sized for every company and all six years.
           auto grid = scoring::resultsGrid(companies, kYears);
           scoring::权益展示(c, grid, companies, kYears, kYears);
         }},
        {"最终得分 (final score, one company)",
         [&](int round) {
           auto grid = scoring::scoreGrid(rules);
           scoring::loadSavedScore(c, grid, codes[round % codes.size()]);
           auto result = scoring::分值计算(grid, "60");
           scoring::saveScore(c, grid, result.total, codes[round % codes.size()]);
         }},
        {"市场占有率 (market share)", [&](int) { analysis::市场占有率分析(c, kYear, "全部"); }},
        {"投入产出 (input and output)", [&](int) { analysis::投入产出分析(c, kYear, codes); }},
        {"财务五力 (five forces)", [&](int) { analysis::财务五力分析(c, kYear, codes); }},
        {"成本结构 (cost structure)", [&](int) { analysis::成本结构分析(c, kYear, codes); }},
        {"成本变化 (cost change, one company)",
         [&](int round) { analysis::成本结构变化分析(c, codes[round % codes.size()], kYears); }},
        {"杜邦分析 (DuPont, one company)",
         [&](int round) { analysis::新杜邦分析法(c, codes[round % codes.size()], kYear); }},
        {"订单汇总 (orders of every company)", [&](int) { scoring::buildViewOrderGrid(c, codes, "5"); }},
        {"公司订单 (orders of one company)",
         [&](int round) {
           scoring::LoadCompanyOrders(c, codes[round % codes.size()], "5", scoring::OrderFilter::All);
         }},
    };

    // Filled only for the first size; later sizes depend on the actions keeping the same order.
    if (names.empty()) {
      for (const auto& a : actions) names.push_back(a.name);
      figures.resize(actions.size());
    }
    const char* only = std::getenv("BENCH_ONLY");
    for (size_t a = 0; a < actions.size(); ++a) {
      // A skipped action gets zeros, so each figures vector stays aligned with the sizes.
      if (only && std::string(actions[a].name).find(only) == std::string::npos) {
        figures[a].time.push_back(0);
        figures[a].bound.push_back(0);
        continue;
      }
      std::vector<double> time, bound;
      for (int round = 0; round < rounds; ++round) {
        // Recording is started just before the work and stopped just after, so the replay holds
        // this action's statements alone.
        c.start();
        auto start = Clock::now();
        actions[a].work(round);
        time.push_back(milliseconds(start));
        c.stop();
        start = Clock::now();
        // The bound is the replay time of those statements through raw SQLite.
        c.replay(raw);
        bound.push_back(milliseconds(start));
        // After generation, the taken orders are restored outside both timings, so the later
        // actions and rounds see a played contest.
        if (a == 0) orders::importOrderFile(c, orderFile, kYears, true);  // the taken orders back
      }
      // The median of the rounds gives one figure per size.
      figures[a].time.push_back(median(time));
      figures[a].bound.push_back(median(bound));
    }
    // The raw handle and the engine are closed before the folder is deleted.
    sqlite3_close(raw);
    engine.reset();
    fs::remove_all(folder);
    // Progress goes to stderr, so stdout holds only the Markdown table.
    std::fprintf(stderr, "%d companies done\n", companies);
  }

  std::printf("| action |");
  // One column per size, headed with the number of orders at that size.
  for (size_t s = 0; s < sizes.size(); ++s) std::printf(" %d (%zu orders) |", sizes[s], orderCounts[s]);
  std::printf(" k | k of bound |\n|---|");
  for (size_t s = 0; s < sizes.size(); ++s) std::printf("---|");
  std::printf("---|---|\n");
  for (size_t a = 0; a < names.size(); ++a) {
    std::printf("| %s |", names[a].c_str());
    for (size_t s = 0; s < sizes.size(); ++s)
      std::printf(" %s (%s) |", ms(figures[a].time[s]).c_str(), ms(figures[a].bound[s]).c_str());
    // The last two columns are the fitted exponents of the times and of the bounds.
    std::printf(" %.2f | %.2f |\n", exponent(sizes, figures[a].time), exponent(sizes, figures[a].bound));
  }
  std::printf("\nmedians of %d rounds; in brackets the lower bound (raw SQLite, one transaction)\n", rounds);
  return 0;
}
