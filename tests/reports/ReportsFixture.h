#pragma once
// A fresh database with company rows, and helpers to store report rows the way an earlier save
// would have left them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/Quote.h"
#include "support/TempDatabase.h"

namespace reports_testing {

using testing_support::Rows;
using testing_support::rowsOf;

class ReportsFixture : public ::testing::Test {
 protected:
  db::Connection& connection() { return database.connection(); }

  // A company as system initialization leaves it: 当前权益 = capital, 财务标志 '0'.
  void addCompany(const std::string& code, const std::string& equity = "50") {
    std::string empties;
    for (int i = 0; i < 10; ++i) empties += ",''";
    connection().execute("insert into 公司信息 values(" + db::quote(code) + "," + db::quote(code) +
                         ",'','50','1','广告业务'" + empties + "," + db::quote(equity) + ")");
    connection().execute("insert into 公司业务标志信息 values(" + db::quote(code) + ",'0','0','1')");
  }
  void setCurrentYear(const std::string& year) {
    connection().execute("update 系统参数 set 年度业务点=" + db::quote(year));
  }
  // One row of a report table: company, year, then the figures in column order.
  void storeRow(const std::string& table, const std::string& company, const std::string& year,
                const std::vector<std::string>& figures) {
    std::string values = db::quote(company) + "," + db::quote(year);
    for (const auto& f : figures) values += "," + db::quote(f);
    connection().execute("insert into " + table + " values(" + values + ")");
  }
  // Figures named prefix1, prefix2, ... so a shifted column shows.
  static std::vector<std::string> named(const std::string& prefix, int count) {
    std::vector<std::string> out;
    for (int i = 1; i <= count; ++i) out.push_back(prefix + std::to_string(i));
    return out;
  }
  std::string equity(const std::string& company) {
    return database.scalar("select 当前权益 from 公司信息 where 公司编号=" + db::quote(company));
  }
  // Every stored report row of the company, table by table.
  Rows storedReports(const std::string& company) {
    Rows out;
    for (const char* table : {"T综合费用明细表", "T利润表", "T资产负债表"}) {
      auto rows = rowsOf(connection(), std::string("select * from ") + table + " where 公司名称=" + db::quote(company) +
                                           " order by 经营年度");
      out.insert(out.end(), rows.begin(), rows.end());
    }
    return out;
  }

  testing_support::TempDatabase database;
};

}  // namespace reports_testing
