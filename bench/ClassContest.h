#pragma once
// A class of the given size played up to its last year, for the benchmarks that measure how the
// program grows with the contest: the forecast, the orders made from it by the program's own
// generator, and what the companies and the teacher wrote in the years before.
#include <string>
#include <vector>

#include "core/Codes.h"
#include "core/Numeric.h"
#include "db/Connection.h"
#include "db/Quote.h"
#include "meeting/BidRanking.h"

namespace bench {

namespace contest_detail {
inline std::string n(double v) { return core::formatNumber(v); }
inline void insert(db::Connection& c, const std::string& table, const std::vector<std::string>& values) {
  std::string list;
  for (const auto& v : values) list += (list.empty() ? "" : ",") + db::quote(v);
  c.execute("insert into " + table + " values(" + list + ")");
}
}  // namespace contest_detail

using contest_detail::insert;
using contest_detail::n;

// The forecast of the contest's years: two to four units per company and row.
inline void buildForecast(db::Connection& c, int companies, int years) {
  db::Transaction transaction(c);
  c.execute("update 规则库_重要参数 set 企业数量=" + db::quote(n(companies)) + ",经营年度=" + db::quote(n(years)));
  c.execute("update 系统参数 set 年度业务点=" + db::quote(std::to_string(years)));
  c.execute("delete from 市场预测");
  for (int year = 1; year <= years; ++year)
    for (const auto& market : core::markets())
      for (int p = 0; p < 4; ++p) {
        const int quantity = companies * (2 + (year + p) % 3) + (year * 7 + market.sortKey * 3 + p) % 11;
        const double price = core::roundHalfAwayFromZero(4.5 + p * 1.3 + (year % 4) * 0.2, 1);
        insert(c, "市场预测", {n(year), market.letter, core::products()[p], n(quantity), n(price)});
      }
  transaction.commit();
}

// What the class left before its last year: every company advertising in every market, the
// orders of the earlier years taken, a few defaults, the reports of every year, and the yearly
// rankings.
inline void playYears(db::Connection& c, int companies, int years) {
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
      for (int year = 0; year <= years; ++year) {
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
    // Orders of the earlier years taken round the class; one in forty defaulted.
    auto orders = c.query("select 订单号,市场,年度 from 市场订单 where 年度<>" + db::quote(std::to_string(years)) +
                          " order by 订单号");
    for (size_t r = 0; r < orders.rowCount(); ++r) {
      const std::string& code = codes[r % codes.size()];
      c.execute("update 市场订单 set 选择公司=" + db::quote(code) + ",开始时间=" + db::quote(n(r % 4 + 1)) +
                ",完毕标志='1' where 订单号=" + db::quote(orders.text(r, 0)));
      if (r % 40 == 7) insert(c, "违约情况", {orders.text(r, 0), code, orders.text(r, 1), orders.text(r, 2)});
    }
    transaction.commit();
  }
  for (int year = 2; year <= years; ++year) meeting::排名计算(c, n(year));
}

}  // namespace bench
