// The analyses of the data analysis window and the order statistics grid on a full contest (16
// companies, 6 years of orders, advertising and stored reports) on the embedded engine. Each is
// shown beside the plain SQLite statements it needs, prepared and run directly: the lower bound.
// Usage: bench_analysis [rounds]
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "analysis/CostStructure.h"
#include "analysis/Dupont.h"
#include "analysis/FiveForce.h"
#include "analysis/MarketAnalysis.h"
#include "core/Codes.h"
#include "core/Numeric.h"
#include "db/Connection.h"
#include "db/Quote.h"
#include "db/Schema.h"
#include "scoring/OrderViews.h"

namespace fs = std::filesystem;
using bench::check;
using bench::Clock;
using bench::median;
using bench::readAll;
using bench::seconds;

namespace {

constexpr int kCompanies = 16;
constexpr int kYears = 6;
constexpr int kOrdersPerProduct = 6;
// Year 4 is measured because five forces and DuPont also read the year before it (py below is
// '3'), which every company has; kCompany must be one of the 16 codes built below.
const std::string kYear = "4";
const std::string kCompany = "U5";

std::string n(double v) { return core::formatNumber(v); }

// Each value goes through db::quote and the statement through the connection, so the fixture is
// written in the program's own dialect, not raw SQLite.
void insert(db::Connection& c, const std::string& table, const std::vector<std::string>& values) {
  std::string list;
  for (const auto& v : values) list += (list.empty() ? "" : ",") + db::quote(v);
  c.execute("insert into " + table + " values(" + list + ")");
}

// Orders of every year, market and product, each taken by some company; advertising of every
// company, year and market; the three reports of every company and year.
void buildContest(db::Connection& c) {
  // All fixture rows commit together at the end; if building stops early, the transaction object
  // is destroyed without a commit.
  db::Transaction transaction(c);
  int number = 0;
  for (int year = 1; year <= kYears; ++year)
    for (const auto& market : core::markets())
      for (const auto& product : core::products())
        for (int k = 0; k < kOrdersPerProduct; ++k) {
          // The counter runs on across years, markets and products, so each order number
          // "year-number" is unique in the whole contest.
          ++number;
          // Takers cycle through company indexes 1 to 16: number 1 gives index 2, and number 16
          // gives index 1.
          const std::string company = core::companyCode(1 + number % kCompanies);
          // Quantities cycle 1 to 5 and the total is quantity times 5.5; number 7 gives quantity 3
          // and total 16.5.
          const int quantity = 1 + number % 5;
          // Every third order gets "3季度" and the rest an empty field; odd numbers get 4*(year-1)+2
          // (year 3 gives 10); every fourth gets "1", so the grids see a mix of filled and empty
          // fields.
          insert(c, "市场订单",
                 {std::to_string(year) + "-" + std::to_string(number), product, n(quantity), "5.5", n(quantity * 5.5),
                  std::to_string(number % 5), number % 3 ? "" : "3季度", market.name, std::to_string(year), company,
                  number % 2 ? n(4 * (year - 1) + 2) : "", "", number % 4 ? "" : "1", "", ""});
        }
  // Year 0 gets only a balance sheet, while years 1 to 6 also get advertising, expenses and
  // profit, so the year before kYear has all three reports.
  for (int i = 1; i <= kCompanies; ++i)
    for (int year = 0; year <= kYears; ++year) {
      const std::string code = core::companyCode(i), y = std::to_string(year);
      if (year > 0) {
        for (const auto& market : core::markets())
          insert(c, "广告费", {market.name, n(i % 3), n(year % 2), "1", n(i % 4), "1", "0", code, y});
        std::vector<std::string> expense{code, y};
        for (int line = 1; line <= 10; ++line) expense.push_back(n((i + year + line) % 7));
        insert(c, "T综合费用明细表", expense);
        std::vector<std::string> profit{code, y};
        for (int line = 1; line <= 12; ++line) profit.push_back(n(10 + i * year + line));
        insert(c, "T利润表", profit);
      }
      std::vector<std::string> balance{code, y};
      // Balance figures stay between 3 and 15, because (line*i+year) % 13 is 0 to 12.
      for (int line = 1; line <= 16; ++line) balance.push_back(n(3 + (line * i + year) % 13));
      insert(c, "T资产负债表", balance);
    }
  transaction.commit();
}

// Each statement is prepared, stepped and finalized on its own with no enclosing BEGIN, so each
// read runs in its own implicit transaction.
void runAll(sqlite3* db, const std::vector<std::string>& statements) {
  for (const auto& s : statements) readAll(db, s);
}

// Pairs one of the program's actions with hand-written statements that do the same reads, which
// give its lower bound.
struct Measure {
  const char* name;
  std::function<void()> work;
  std::vector<std::string> rawStatements;  // the same reads in SQLite's own dialect
};

}  // namespace

int main(int argc, char** argv) {
  // With no argument, 31 rounds are run; a non-numeric argument makes std::stoi throw.
  int rounds = argc > 1 ? std::stoi(argv[1]) : 31;
  fs::path folder = fs::temp_directory_path() / "zorada-bench-analysis";
  // Removing the fixed folder first means each run starts from a fresh database.
  fs::remove_all(folder);
  fs::create_directories(folder);
  db::createStandardDatabase(folder);
  auto connection = db::open("Initial Catalog=zaz;Data Source=", folder);
  buildContest(*connection);
  auto& c = *connection;
  const auto companies = core::companyCodes(kCompanies);

  sqlite3* raw = nullptr;
  sqlite3_open((folder / "zaz.mdf").c_str(), &raw);
  // WAL with synchronous=FULL matches the engine's file settings; the busy timeout lets the raw
  // handle wait up to 10 s for a lock held by the program's connection.
  sqlite3_exec(raw, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
  sqlite3_busy_timeout(raw, 10000);

  // The values are pre-quoted SQL literals for the raw statements, and py is the year before
  // kYear.
  const std::string y = "'" + kYear + "'", py = "'3'", co = "'" + kCompany + "'";
  const std::vector<Measure> measures{
      {"market share (全部)",
       [&] { analysis::市场占有率分析(c, kYear, "全部"); },
       {"SELECT sum(CAST(总额 AS REAL)) From 市场订单 where 年度=" + y + " and 选择公司<>''",
        "SELECT 选择公司,sum(CAST(总额 AS REAL)) From 市场订单 where 年度=" + y +
            " and 选择公司<>'' group by 选择公司 order by 选择公司"}},
      {"input and output",
       [&] { analysis::投入产出分析(c, kYear, companies); },
       {"select 公司,ifnull(sum(CAST(P1 AS REAL))+sum(CAST(P2 AS REAL))+sum(CAST(P3 AS REAL))+sum(CAST(P4 AS "
        "REAL))+sum(CAST(ISO9000 AS REAL))+sum(CAST(ISO14000 AS REAL)),0) From 广告费 where 年度=" +
            y + " group by 公司",
        "SELECT 选择公司,ifnull(sum(CAST(总额 AS REAL)),0) From 市场订单 where 年度=" + y + " group by 选择公司"}},
      {"five forces",
       [&] { analysis::财务五力分析(c, kYear, companies); },
       {"select * from T利润表 where 经营年度 in (" + y + "," + py + ")",
        "select * from T资产负债表 where 经营年度 in (" + y + "," + py + ")"}},
      {"cost structure",
       [&] { analysis::成本结构分析(c, kYear, companies); },
       {"select * from T利润表 where 经营年度 in (" + y + ")",
        "select * from T综合费用明细表 where 经营年度 in (" + y + ")"}},
      {"cost structure change",
       [&] { analysis::成本结构变化分析(c, kCompany, kYears); },
       {"select * from T利润表 where 经营年度 in ('1','2','3','4','5','6') and 公司名称=" + co,
        "select * from T综合费用明细表 where 经营年度 in ('1','2','3','4','5','6') and 公司名称=" + co}},
      {"DuPont tree",
       [&] { analysis::新杜邦分析法(c, kCompany, kYear); },
       {"select * from T利润表 where 经营年度 in (" + y + ") and 公司名称=" + co,
        "select * from T资产负债表 where 经营年度 in (" + y + "," + py + ") and 公司名称=" + co}},
      {"ViewOrder grid",
       [&] { scoring::buildViewOrderGrid(c, companies, kYear); },
       {"select 公司,市场,P1,P2,P3,P4 from 广告费 where 年度=" + y,
        "select 选择公司,市场,产品,sum(总额),sum(数量) from 市场订单 where 年度=" + y + " group by 选择公司,市场,产品",
        "select 公司,sum(P1+P2+P3+P4) from 广告费 where 年度=" + y + " group by 公司",
        "select 选择公司,sum(总额),sum(数量) from 市场订单 where 年度=" + y + " group by 选择公司"}},
  };

  std::printf("contest of %d companies, %d years, %d orders a product and market; year %s, company %s\n", kCompanies,
              kYears, kOrdersPerProduct, kYear.c_str(), kCompany.c_str());
  for (const auto& m : measures) {
    std::vector<double> ours, bound;
    // Each round times the program's action and then its raw bound, one after the other, so both
    // run on a similarly warm cache.
    for (int round = 0; round < rounds; ++round) {
      auto start = Clock::now();
      m.work();
      ours.push_back(seconds(start));
      start = Clock::now();
      runAll(raw, m.rawStatements);
      bound.push_back(seconds(start));
    }
    // Medians keep single slow rounds out of the figures; a ratio of 2.00 means the action took
    // twice its lower bound.
    const double o = median(ours), b = median(bound);
    std::printf("%-24s %8.3f ms   raw SQL (%zu statements) %7.3f ms   ratio %5.2f\n", m.name, o * 1000,
                m.rawStatements.size(), b * 1000, o / b);
  }
  std::printf("medians of %d rounds\n", rounds);
  // The raw handle is closed before the folder and its database file are deleted.
  sqlite3_close(raw);
  fs::remove_all(folder);
  return 0;
}
