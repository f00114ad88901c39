// The order meeting of the largest contest (16 companies, 6 years, every company advertising in
// every market and taking orders): one refresh of the selection board and one 排名计算 on the
// embedded engine, each beside the time raw SQLite needs for the reads the action depends on,
// done once in one transaction (its lower bound). Usage: bench_meeting [rounds]
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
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
#include "meeting/BidRanking.h"
#include "meeting/BoardRefresh.h"
#include "meeting/SelectionBoard.h"

namespace fs = std::filesystem;
using bench::check;
using bench::Clock;
using bench::median;
using bench::milliseconds;

namespace {

constexpr int kCompanies = 16;
constexpr int kYears = 6;
const std::string kYear = "3";  // the meeting measured: year 3, 本地, P2
const std::string kMarket = "本地";
const std::string kProduct = "P2";

std::string n(int i) { return std::to_string(i); }

// Advertising, stamps, orders taken by every company in every market and product of every year,
// a few defaults, and the sales ranking of the years before the measured one.
void buildContest(db::Connection& c) {
  db::Transaction transaction(c);
  c.execute("update 规则库_重要参数 set 企业数量='16'");
  const auto companies = core::companyCodes(kCompanies);
  for (int k = 0; k < kCompanies; ++k) {
    c.execute("insert into 公司业务标志信息 values(" + db::quote(companies[k]) + ",'0','0','1')");
    c.execute("update 公司业务标志信息 set 广告投递时间=" + n(2 + (k * 5) % 16) +
              " where 公司名称=" + db::quote(companies[k]));
  }
  for (int year = 1; year <= kYears; ++year)
    for (const auto& m : core::markets())
      for (int k = 0; k < kCompanies; ++k) {
        std::string row = "insert into 广告费 values(" + db::quote(m.name);
        for (int p = 0; p < 4; ++p) row += ",'" + n((k * 7 + p * 3 + year + m.sortKey) % 9) + "'";
        c.execute(row + ",'0','0'," + db::quote(companies[k]) + ",'" + n(year) + "')");
        for (int p = 0; p < 4; ++p) {
          const std::string number = n(year) + m.letter + core::products()[p] + "-" + (k < 9 ? "0" : "") + n(k + 1);
          c.execute("insert into 市场订单 values(" + db::quote(number) + "," + db::quote(core::products()[p]) +
                    ",'3','5.5','" + n(10 + (k * 5 + p) % 13) + "','2',''," + db::quote(m.name) + ",'" + n(year) +
                    "'," + db::quote(year < 3 ? companies[k] : "") + ",'','','','','')");
        }
      }
  for (const auto& m : core::markets())
    c.execute("insert into 违约情况(订单号,公司,市场,年度) values('2" + m.letter + "P1-03','U3'," + db::quote(m.name) +
              ",'2')");
  transaction.commit();
  meeting::排名计算(c, "2");
  meeting::排名计算(c, "3");
}

// Runs the queries in one read transaction, reading every field of every row as text.
void rawReads(sqlite3* db, const std::vector<std::string>& queries) {
  check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
  for (const auto& sql : queries) {
    sqlite3_stmt* stmt = nullptr;
    check(sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr), db, sql.c_str());
    while (sqlite3_step(stmt) == SQLITE_ROW)
      for (int col = 0; col < sqlite3_column_count(stmt); ++col) sqlite3_column_text(stmt, col);
    sqlite3_finalize(stmt);
  }
  check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::stoi(argv[1]) : 21;
  const fs::path folder = fs::temp_directory_path() / ("zorada-bench-meeting-" + n(static_cast<int>(getpid())));
  fs::remove_all(folder);
  fs::create_directories(folder);
  db::createStandardDatabase(folder);
  auto connection = db::open("Initial Catalog=zaz;Data Source=", folder);
  buildContest(*connection);

  sqlite3* raw = nullptr;
  sqlite3_open((folder / "zaz.mdf").c_str(), &raw);
  sqlite3_busy_timeout(raw, 10000);
  // The reads a refresh needs: the market's advertising, last year's ranks and defaults, the
  // stamps and the orders of the product.
  const std::vector<std::string> refreshReads = {
      "select 公司,P1,P2,P3,P4 from 广告费 where 年度='3' and 市场='本地' order by length(公司),公司 limit 16",
      "select 公司,排名,违约 from 销售排名表 where 市场='本地' and 年度='2'",
      "select distinct 公司 from 违约情况 where 市场='本地' and 年度='2'",
      "select 公司名称,广告投递时间 from 公司业务标志信息",
      "select 订单号,数量,单价,总额,账期,条件1,选择公司,条件2,条件3 from 市场订单 where 年度='3' and 市场='本地' and "
      "产品='P2' order by 产品,订单号"};
  // … and 排名计算: last year's totals and the defaults of that year.
  const std::vector<std::string> rankingReads = {
      "select 选择公司,市场,sum(cast(总额 as real)) as s from 市场订单 where 年度='2' and 选择公司<>'' group by "
      "选择公司,市场 order by s desc",
      "select 公司,市场 from 违约情况 where 年度='2'"};

  core::ClockRandom random;
  std::vector<double> refresh, separate, refreshBound, ranking, rankingBound;
  meeting::BoardView view;
  for (int round = 0; round < rounds; ++round) {
    auto start = Clock::now();
    view = meeting::全部数据展示(*connection, kYear, kMarket, kProduct, kCompanies, random);
    refresh.push_back(milliseconds(start));

    // The same refresh as separate operations, each pass in a transaction of its own.
    start = Clock::now();
    core::TextGrid list;
    meeting::显示公司数据(*connection, list, kYear, kMarket, kProduct, kCompanies);
    meeting::排名显示(*connection, list, core::yearBefore(kYear), kMarket);
    meeting::显示订单数据(*connection, kYear, kMarket, kProduct);
    for (int pass = 1; pass <= meeting::kPassCount; ++pass)
      meeting::投标排序(*connection, list, pass, kCompanies, kYear, kMarket, random);
    separate.push_back(milliseconds(start));

    start = Clock::now();
    rawReads(raw, refreshReads);
    refreshBound.push_back(milliseconds(start));

    start = Clock::now();
    meeting::排名计算(*connection, kYear);
    ranking.push_back(milliseconds(start));

    start = Clock::now();
    rawReads(raw, rankingReads);
    rankingBound.push_back(milliseconds(start));
  }
  sqlite3_close(raw);

  const double r = median(refresh), rb = median(refreshBound), k = median(ranking), kb = median(rankingBound);
  std::printf("contest of %d companies, %d years, every company advertising in every market and taking orders\n",
              kCompanies, kYears);
  std::printf("board of year %s, %s, %s: %d companies listed, %d orders, passes %s | %s | %s | %s\n", kYear.c_str(),
              kMarket.c_str(), kProduct.c_str(), view.rankingList.rows() - 1, view.orderList.rows() - 1,
              view.passes[0].c_str(), view.passes[1].c_str(), view.passes[2].c_str(), view.passes[3].c_str());
  std::printf("board refresh (全部数据展示, one transaction): %8.3f ms  ratio %5.2f to the lower bound\n", r, r / rb);
  std::printf("  as separate operations (4 pass transactions):  %8.3f ms\n", median(separate));
  std::printf("  raw SQLite reads of the refresh, one transaction: %8.3f ms (lower bound)\n", rb);
  std::printf("排名计算 (one transaction):                    %8.3f ms  ratio %5.2f to the lower bound\n", k, k / kb);
  std::printf("  raw SQLite reads of 排名计算, one transaction:   %8.3f ms (lower bound)\n", kb);
  std::printf("medians of %d rounds\n", rounds);
  fs::remove_all(folder);
  return 0;
}
