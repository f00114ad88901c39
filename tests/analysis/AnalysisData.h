#pragma once
// A fresh database and helpers that store orders, advertising and reports as the contest leaves
// them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/Quote.h"
#include "support/TempDatabase.h"

namespace analysis_testing {

class AnalysisData : public ::testing::Test {
 protected:
  db::Connection& connection() { return database.connection(); }

  // One taken order (empty company: not taken).
  void order(const std::string& number, const std::string& year, const std::string& market, const std::string& company,
             double total, const std::string& product = "P1", double quantity = 1) {
    insert("市场订单",
           {number, product, num(quantity), "1", num(total), "2", "", market, year, company, "", "", "", "", ""});
  }
  // A company's advertising row of a market: P1 … P4, ISO9000, ISO14000.
  void advertising(const std::string& company, const std::string& year, const std::string& market,
                   const std::vector<double>& amounts) {
    std::vector<std::string> values{market};
    for (double a : amounts) values.push_back(num(a));
    values.push_back(company);
    values.push_back(year);
    insert("广告费", values);
  }
  // A report row: company, year, then the lines in column order (missing lines are "0").
  void report(const std::string& table, const std::string& company, const std::string& year,
              const std::vector<double>& lines, int lineCount) {
    std::vector<std::string> values{company, year};
    for (int i = 0; i < lineCount; ++i) values.push_back(i < int(lines.size()) ? num(lines[i]) : "0");
    insert(table, values);
  }
  void expense(const std::string& c, const std::string& y, const std::vector<double>& lines) {
    report("T综合费用明细表", c, y, lines, 10);
  }
  void profit(const std::string& c, const std::string& y, const std::vector<double>& lines) {
    report("T利润表", c, y, lines, 12);
  }
  void balance(const std::string& c, const std::string& y, const std::vector<double>& lines) {
    report("T资产负债表", c, y, lines, 16);
  }

  void insert(const std::string& table, const std::vector<std::string>& values) {
    std::string list;
    for (const auto& v : values) list += (list.empty() ? "" : ",") + db::quote(v);
    connection().execute("insert into " + table + " values(" + list + ")");
  }
  static std::string num(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  }

  testing_support::TempDatabase database;
};

}  // namespace analysis_testing
