// The report declaration window's two database actions for one company of a full contest (16
// companies, stored reports for the years 0 to 6) on the embedded engine: a company choice (clear,
// load this year and last year, recalculate) and a provisional save (lock check, delete the year,
// three appends, equity carry-forward, one transaction). Each is shown beside the raw SQLite
// statements it needs, prepared and run directly: the lower bound. Usage: bench_reports [rounds]
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "core/Numeric.h"
#include "db/Connection.h"
#include "db/Quote.h"
#include "db/Schema.h"
#include "reports/ReportDeclaration.h"
#include "reports/ReportStorage.h"

namespace fs = std::filesystem;
using bench::check;
using bench::Clock;
using bench::median;
using bench::readAll;
using bench::seconds;

namespace {

constexpr int kCompanies = 16;
constexpr int kLastYear = 6;
const std::string kCompany = "U5";
const std::string kYear = "4";

std::string code(int i) { return "U" + std::to_string(i); }

// Every company with its flags and, for each year, the three reports filled with figures that
// depend on the company and the year.
void buildContest(db::Connection& c) {
  db::Transaction transaction(c);
  c.execute("update 系统参数 set 年度业务点=" + db::quote(kYear));
  for (int i = 1; i <= kCompanies; ++i) {
    std::string empties;
    for (int k = 0; k < 10; ++k) empties += ",''";
    c.execute("insert into 公司信息 values(" + db::quote(code(i)) + "," + db::quote(code(i)) +
              ",'','50','1','广告业务'" + empties + ",'50')");
    c.execute("insert into 公司业务标志信息 values(" + db::quote(code(i)) + ",'0','0','1')");
    for (int year = 0; year <= kLastYear; ++year) {
      reports::ReportSet set;
      reports::initializeAll(set);
      for (int line = 1; line <= 9; ++line) set.Grid1.setNumber(line, 1, (i + year + line) % 7);
      for (int line : {1, 2, 6, 8, 9, 11}) set.Grid2.setNumber(line, 2, 10 + i * year + line);
      for (int row : reports::kStoredBalanceRows) {
        set.Grid3.setNumber(row, 2, 3 + (row * i + year) % 13);
        set.Grid3.setNumber(row, 5, 2 + (row + i * year) % 11);
      }
      reports::表格重算(set);
      std::string y = std::to_string(year);
      if (year > 0) {
        reports::保存综合费用表(c, code(i), y, set);
        reports::保存利润表(c, code(i), y, set);
      }
      reports::保存资产负债表(c, code(i), y, set);
    }
  }
  transaction.commit();
}

std::string where(const std::string& year) {
  return " where 公司名称=" + db::quote(kCompany) + " and 经营年度=" + db::quote(year);
}

// The five reads of a company choice.
void rawLoad(sqlite3* db) {
  for (const char* table : {"T综合费用明细表", "T利润表", "T资产负债表"})
    for (const std::string& year : {kYear, std::string("3")})
      if (std::string(table) != "T综合费用明细表" || year == kYear)
        readAll(db, std::string("select * from ") + table + where(year));
}

// The statements of a provisional save, with the rows as the save writes them.
void rawSave(sqlite3* db, const std::vector<std::string>& inserts, const std::string& equityUpdate) {
  check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db, "begin");
  readAll(db, "select 财务标志 from 公司业务标志信息 where 公司名称=" + db::quote(kCompany) + " and 财务标志='1'");
  readAll(db, "select 年度业务点 from 系统参数");
  for (const char* table : {"T综合费用明细表", "T利润表", "T资产负债表"})
    readAll(db, std::string("delete from ") + table + where(kYear));
  for (const auto& insert : inserts) readAll(db, insert);
  readAll(db, "select 股东资本,利润留存,年度净利 from T资产负债表 where  经营年度=" + db::quote(kYear) +
                  " and 公司名称=" + db::quote(kCompany));
  readAll(db, equityUpdate);
  check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
}

std::string insertOf(db::Connection& c, const char* table) {
  auto rs = c.query(std::string("select * from ") + table + where(kYear));
  std::string values;
  for (size_t f = 0; f < rs.columnCount(); ++f) values += (f ? "," : "") + db::quote(rs.text(0, f));
  return std::string("insert into ") + table + " values(" + values + ")";
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = argc > 1 ? std::stoi(argv[1]) : 51;
  fs::path folder = fs::temp_directory_path() / "zorada-bench-reports";
  fs::remove_all(folder);
  fs::create_directories(folder);
  db::createStandardDatabase(folder);
  auto connection = db::open("Initial Catalog=zaz;Data Source=", folder);
  buildContest(*connection);

  sqlite3* raw = nullptr;
  sqlite3_open((folder / "zaz.mdf").c_str(), &raw);
  sqlite3_exec(raw, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
  sqlite3_busy_timeout(raw, 10000);

  reports::ReportDeclaration declaration(kYear);
  std::vector<double> choice, choiceBound, save, saveBound;
  for (int round = 0; round < rounds; ++round) {
    auto start = Clock::now();
    declaration.chooseCompany(*connection, kCompany);
    choice.push_back(seconds(start));

    start = Clock::now();
    rawLoad(raw);
    choiceBound.push_back(seconds(start));

    start = Clock::now();
    declaration.provisionalSave(*connection);
    save.push_back(seconds(start));

    // The same rows and update again, straight through SQLite.
    std::vector<std::string> inserts;
    for (const char* table : {"T综合费用明细表", "T利润表", "T资产负债表"})
      inserts.push_back(insertOf(*connection, table));
    std::string update =
        "update 公司信息 set 当前权益=" +
        db::quote(connection->query("select 当前权益 from 公司信息 where 公司编号=" + db::quote(kCompany)).text(0, 0)) +
        " where 公司编号=" + db::quote(kCompany);
    start = Clock::now();
    rawSave(raw, inserts, update);
    saveBound.push_back(seconds(start));
  }
  sqlite3_close(raw);

  double c = median(choice), cb = median(choiceBound), s = median(save), sb = median(saveBound);
  std::printf("contest of %d companies, reports stored for the years 0 to %d; company %s, year %s\n", kCompanies,
              kLastYear, kCompany.c_str(), kYear.c_str());
  std::printf("company choice (clear, load two years, recalculate): %7.3f ms   raw SQL %7.3f ms   ratio %5.2f\n",
              c * 1000, cb * 1000, c / cb);
  std::printf("provisional save (one transaction):                 %7.3f ms   raw SQL %7.3f ms   ratio %5.2f\n",
              s * 1000, sb * 1000, s / sb);
  std::printf("medians of %d rounds\n", rounds);
  fs::remove_all(folder);
  return 0;
}
