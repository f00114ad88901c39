// Every teacher action at several contest sizes. For each size a contest of six years is built
// (forecast and orders made by the program's own generator, advertising, orders taken, defaults,
// rankings and the three reports of every company and year), and each action of year 6 is timed
// on the embedded engine beside its lower bound: the same statements and appended rows, as the
// engine received them, replayed through raw SQLite in one transaction (for the spreadsheet and
// file exports only their reads, so the file work is all that separates the two). The exponent k
// fits time ∝ companies^k over the sizes. Prints a Markdown table.
// Usage: bench_scaling [rounds] [companies ...]   (defaults: 7 rounds; 8 16 24 48 100)
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "RecordingConnection.h"
#include "analysis/CostStructure.h"
#include "analysis/Dupont.h"
#include "analysis/FiveForce.h"
#include "analysis/MarketAnalysis.h"
#include "core/Codes.h"
#include "core/Numeric.h"
#include "core/Random.h"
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

constexpr int kYears = 6;
const std::string kYear = "6";
const fs::path kInstall = ZORADA_INSTALL_FOLDER;

std::string n(double v) { return core::formatNumber(v); }

void insert(db::Connection& c, const std::string& table, const std::vector<std::string>& values) {
  std::string list;
  for (const auto& v : values) list += (list.empty() ? "" : ",") + db::quote(v);
  c.execute("insert into " + table + " values(" + list + ")");
}

// The forecast of six years: two to four units per company and row.
void buildForecast(db::Connection& c, int companies) {
  db::Transaction transaction(c);
  c.execute("update 规则库_重要参数 set 企业数量=" + db::quote(n(companies)) + ",经营年度='6'");
  c.execute("update 系统参数 set 年度业务点=" + db::quote(kYear));
  c.execute("delete from 市场预测");
  for (int year = 1; year <= kYears; ++year)
    for (const auto& market : core::markets())
      for (int p = 0; p < 4; ++p) {
        const int quantity = companies * (2 + (year + p) % 3) + (year * 7 + market.sortKey * 3 + p) % 11;
        const double price = core::roundHalfAwayFromZero(4.5 + p * 1.3 + (year % 4) * 0.2, 1);
        insert(c, "市场预测", {n(year), market.letter, core::products()[p], n(quantity), n(price)});
      }
  transaction.commit();
}

// What the classes of years 1 to 5 left: every company advertising in every market, the orders
// of those years taken, a few defaults, the reports of years 0 to 6, and the yearly rankings.
void playYears(db::Connection& c, int companies) {
  const auto codes = core::companyCodes(companies);
  {
    db::Transaction transaction(c);
    std::string empties;
    for (int k = 0; k < 10; ++k) empties += ",''";
    for (int i = 1; i <= companies; ++i) {
      const std::string& code = codes[i - 1];
      c.execute("insert into 公司信息 values(" + db::quote(code) + "," + db::quote(code) + ",'','50','1','广告业务'" +
                empties + ",'50')");
      insert(c, "公司业务标志信息", {code, n(1 + (i * 7) % companies), "0", "1"});
      for (int year = 0; year <= kYears; ++year) {
        const std::string y = n(year);
        if (year > 0) {
          for (const auto& m : core::markets())
            insert(c, "广告费",
                   {m.name, n((i + year) % 4), n((i * 3 + m.sortKey) % 5), n(year % 3), n(i % 2), "1", "0", code, y});
          std::vector<std::string> expense{code, y};
          for (int line = 1; line <= 10; ++line) expense.push_back(n((i + year + line) % 7));
          insert(c, "T综合费用明细表", expense);
          std::vector<std::string> profit{code, y};
          for (int line = 1; line <= 12; ++line) profit.push_back(n(10 + i % 9 * year + line));
          insert(c, "T利润表", profit);
        }
        std::vector<std::string> balance{code, y};
        for (int line = 1; line <= 16; ++line) balance.push_back(n(3 + (line * i + year) % 13));
        insert(c, "T资产负债表", balance);
      }
    }
    // Orders of years 1 to 5 taken round the class; one in forty defaulted.
    auto orders = c.query("select 订单号,市场,年度 from 市场订单 where 年度<>'6' order by 订单号");
    for (size_t r = 0; r < orders.rowCount(); ++r) {
      const std::string& code = codes[r % codes.size()];
      c.execute("update 市场订单 set 选择公司=" + db::quote(code) + ",开始时间=" + db::quote(n(r % 4 + 1)) +
                ",完毕标志='1' where 订单号=" + db::quote(orders.text(r, 0)));
      if (r % 40 == 7) insert(c, "违约情况", {orders.text(r, 0), code, orders.text(r, 1), orders.text(r, 2)});
    }
    transaction.commit();
  }
  for (int year = 2; year <= kYears; ++year) meeting::排名计算(c, n(year));
}

struct Action {
  const char* name;
  std::function<void(int round)> work;
  bool onlyReadsInBound = false;  // a file export: the bound holds its reads only
};

struct Figures {
  std::vector<double> time, bound;  // per size, milliseconds
};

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
  for (int i = 2; i < argc; ++i) sizes.push_back(std::stoi(argv[i]));
  if (sizes.empty()) sizes = {8, 16, 24, 48, 100};

  std::vector<std::string> names;
  std::vector<Figures> figures;
  std::vector<size_t> orderCounts;
  for (int companies : sizes) {
    const fs::path folder =
        fs::temp_directory_path() / ("zorada-bench-scaling-" + std::to_string(getpid()) + "-" + n(companies));
    fs::remove_all(folder);
    fs::create_directories(folder);
    db::createStandardDatabase(folder);
    auto engine = db::open("Initial Catalog=zaz;Data Source=", folder);
    bench::RecordingConnection c(*engine);
    sqlite3* raw = nullptr;
    sqlite3_open((folder / "zaz.mdf").c_str(), &raw);
    sqlite3_busy_timeout(raw, 60000);

    const auto codes = core::companyCodes(companies);
    core::ClockRandom random;
    buildForecast(c, companies);
    orders::OrderGenerator generator(c, random);
    generator.run(orders::GenerationSettings{});
    playYears(c, companies);
    orderCounts.push_back(static_cast<size_t>(c.query("select count(*) from 市场订单").number(0, 0)));

    const fs::path orderFile = folder / "orders.csv";
    orders::writeOrderFile(c, orderFile, companies, true);
    const std::string market = "本地", product = "P1";
    core::TextGrid board = meeting::全部数据展示(c, kYear, market, product, companies, random).orderList;
    scoring::分数规则 rules;
    rules.规则初始化(c);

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
           orders::MarketOrderMaintenance maintenance(c);
           maintenance.载入订单数据();
         }},
        {"广告提交 (advertising, one company)",
         [&](int round) {
           core::TextGrid grid;
           meeting::广告表初始化(grid);
           meeting::数据分布(c, grid, codes[round % codes.size()], kYear);
           meeting::submitAdvertising(c, grid, codes[round % codes.size()], kYear);
         }},
        {"排名计算 (bid ranking)", [&](int) { meeting::排名计算(c, kYear); }},
        {"选单刷新 (board refresh)", [&](int) { meeting::全部数据展示(c, kYear, market, product, companies, random); }},
        {"取单 (orders taken on one board)",
         [&](int round) {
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
           declaration.chooseCompany(c, codes[round % codes.size()]);
           declaration.provisionalSave(c);
         }},
        {"年度成绩 (annual results)",
         [&](int) {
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

    if (names.empty()) {
      for (const auto& a : actions) names.push_back(a.name);
      figures.resize(actions.size());
    }
    for (size_t a = 0; a < actions.size(); ++a) {
      std::vector<double> time, bound;
      for (int round = 0; round < rounds; ++round) {
        c.start();
        auto start = Clock::now();
        actions[a].work(round);
        time.push_back(milliseconds(start));
        c.stop();
        start = Clock::now();
        c.replay(raw);
        bound.push_back(milliseconds(start));
        if (a == 0) orders::importOrderFile(c, orderFile, kYears, true);  // the taken orders back
      }
      figures[a].time.push_back(median(time));
      figures[a].bound.push_back(median(bound));
    }
    sqlite3_close(raw);
    engine.reset();
    fs::remove_all(folder);
    std::fprintf(stderr, "%d companies done\n", companies);
  }

  std::printf("| action |");
  for (size_t s = 0; s < sizes.size(); ++s) std::printf(" %d (%zu orders) |", sizes[s], orderCounts[s]);
  std::printf(" k | k of bound |\n|---|");
  for (size_t s = 0; s < sizes.size(); ++s) std::printf("---|");
  std::printf("---|---|\n");
  for (size_t a = 0; a < names.size(); ++a) {
    std::printf("| %s |", names[a].c_str());
    for (size_t s = 0; s < sizes.size(); ++s)
      std::printf(" %s (%s) |", ms(figures[a].time[s]).c_str(), ms(figures[a].bound[s]).c_str());
    std::printf(" %.2f | %.2f |\n", exponent(sizes, figures[a].time), exponent(sizes, figures[a].bound));
  }
  std::printf("\nmedians of %d rounds; in brackets the lower bound (raw SQLite, one transaction)\n", rounds);
  return 0;
}
