#pragma once
// A fresh standard database emptied of balance sheets, orders and scores, with helpers to store
// what the scoring windows read, and a company's program (a plain SQLite connection) to break a
// statement on purpose.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "db/Quote.h"
#include "support/CompanyProgram.h"
#include "support/TempDatabase.h"

namespace scoring_test {

using testing_support::CompanyProgram;

class ScoringData {
 public:
  ScoringData() { db.connection().execute("delete from T资产负债表;delete from 市场订单;delete from 分数"); }

  db::Connection& connection() { return db.connection(); }

  // A balance sheet whose equity is capital + retained + net.
  void sheet(const std::string& company, const std::string& year, const std::string& capital,
             const std::string& retained = "0", const std::string& net = "0") {
    std::string values = db::quote(company) + "," + db::quote(year);
    for (int i = 0; i < 13; ++i) values += ",'1'";
    values += "," + db::quote(capital) + "," + db::quote(retained) + "," + db::quote(net);
    connection().execute("insert into T资产负债表 values(" + values + ")");
  }
  void order(const std::string& number, const std::string& market, int year, const std::string& company,
             const std::string& total) {
    connection().execute("insert into 市场订单 values(" + db::quote(number) + ",'P1','1','1'," + db::quote(total) +
                         ",'1',''," + db::quote(market) + "," + db::quote(std::to_string(year)) + "," +
                         db::quote(company) + ",'','','','','')");
  }
  // A saved score row: quantities by item (1 to 26), the total.
  void score(const std::string& company, const std::string& total, const std::vector<std::string>& quantities = {}) {
    std::string values;
    for (int i = 0; i < 26; ++i)
      values += (i ? "," : "") + db::quote(i < static_cast<int>(quantities.size()) ? quantities[i] : "");
    connection().execute("insert into 分数 values(" + values + "," + db::quote(total) + "," + db::quote(company) + ")");
  }

  testing_support::TempDatabase db;
};

}  // namespace scoring_test
