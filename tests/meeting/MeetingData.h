/*
 * Writes contest rows into a database through plain SQL statements, quoting each value with
 * db::quote. flags and zeroAdvertising create one row per code from core::companyCodes, and
 * zeroAdvertising also writes one row per market. stamp and setAmount only update rows, so flags
 * or an advertising row must come first. The class holds just a reference to the connection, which
 * must outlive it.
 */
#pragma once
// Rows of a small contest written straight into a fresh database, as system initialization, the
// order generator and the companies' programs would leave them.
#include <array>
#include <string>

#include "core/Codes.h"
#include "db/Quote.h"
#include "support/TempDatabase.h"

namespace meeting_testing {

class MeetingData {
 public:
  // Only the reference is kept, so copies of MeetingData all write through the same connection.
  explicit MeetingData(db::Connection& connection) : c_(connection) {}

  // One 公司业务标志信息 row per company, unstamped.
  void flags(int companies) {
    // The three literals after the code are the remaining flag columns in table order; stamp later
    // overwrites 广告投递时间.
    for (const auto& code : core::companyCodes(companies))
      c_.execute("insert into 公司业务标志信息 values(" + db::quote(code) + ",'0','0','1')");
  }
  void stamp(const std::string& company, const std::string& stamp) {
    // The stamp goes in unquoted, so callers pass a number as text such as "7". A company without
    // a flag row matches nothing and nothing changes.
    c_.execute("update 公司业务标志信息 set 广告投递时间=" + stamp + " where 公司名称=" + db::quote(company));
  }
  // Zero advertising in every market, as system initialization writes it.
  void zeroAdvertising(int companies, const std::string& year) {
    // Each company gets a row for every entry of core::markets(), with all four amounts "0".
    for (const auto& code : core::companyCodes(companies))
      for (const auto& m : core::markets()) advertise(code, m.name, year, {"0", "0", "0", "0"});
  }
  void advertise(const std::string& company, const std::string& market, const std::string& year,
                 const std::array<std::string, 4>& amounts) {
    // No column list is given, so the values follow the table's column order: market, the four
    // amounts, two literal '0' columns, company, year.
    c_.execute("insert into 广告费 values(" + db::quote(market) + "," + db::quote(amounts[0]) + "," +
               db::quote(amounts[1]) + "," + db::quote(amounts[2]) + "," + db::quote(amounts[3]) + ",'0','0'," +
               db::quote(company) + "," + db::quote(year) + ")");
  }
  // Sets one product's amount of an existing row.
  void setAmount(const std::string& company, const std::string& market, const std::string& year,
                 const std::string& product, const std::string& amount) {
    // The product is spliced in as a column name, so it must be an amount column such as P1 or P4.
    // Without an existing row for company, market and year the update matches nothing.
    c_.execute("update 广告费 set " + product + "=" + db::quote(amount) + " where 公司=" + db::quote(company) +
               " and 市场=" + db::quote(market) + " and 年度=" + db::quote(year));
  }
  void order(const std::string& number, const std::string& product, const std::string& total, const std::string& market,
             const std::string& year, const std::string& company, const std::string& condition2 = "",
             const std::string& condition3 = "") {
    // Quantity '2', price '5' and term '2' are fixed, and delivery is empty. An empty company
    // means the order is not taken. A "1" in condition2 or condition3 is shown as 9K or 14K by
    // 显示订单数据.
    c_.execute("insert into 市场订单 values(" + db::quote(number) + "," + db::quote(product) + ",'2','5'," +
               db::quote(total) + ",'2',''," + db::quote(market) + "," + db::quote(year) + "," + db::quote(company) +
               ",'','',''," + db::quote(condition2) + "," + db::quote(condition3) + ")");
  }
  void defaultRecord(const std::string& order, const std::string& company, const std::string& market,
                     const std::string& year) {
    // Only the four named columns get values; the others take the table's defaults.
    c_.execute("insert into 违约情况(订单号,公司,市场,年度) values(" + db::quote(order) + "," + db::quote(company) +
               "," + db::quote(market) + "," + db::quote(year) + ")");
  }

 private:
  // Not owned.
  db::Connection& c_;
};

}  // namespace meeting_testing
