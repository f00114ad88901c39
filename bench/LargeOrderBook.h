#pragma once
// A 16-company contest with about 2,800 market orders, for the benchmarks of the order windows:
// the ready-made 16-company forecast of nine years with about four units per company and row (so
// that almost no drawn quantity is 0), turned into orders by the program's own generator.
#include <filesystem>
#include <string>

#include "core/Random.h"
#include "db/Connection.h"
#include "db/Quote.h"
#include "orders/OrderGenerator.h"
#include "orders/ReadyMadeOrders.h"

namespace bench {

inline orders::GenerationResult fillLargeOrderBook(db::Connection& c, const std::filesystem::path& installFolder) {
  c.execute("update 规则库_重要参数 set 企业数量='16'");
  orders::importReadyMadeOrders(c, installFolder, 16, 9);
  auto forecast = c.query("select 年度,市场,产品 from 市场预测");
  for (size_t r = 0; r < forecast.rowCount(); ++r)
    c.execute("update 市场预测 set 产量=" + db::quote(std::to_string(16 * 4 + r % 7)) +
              " where 年度=" + db::quote(forecast.text(r, 0)) + " and 市场=" + db::quote(forecast.text(r, 1)) +
              " and 产品=" + db::quote(forecast.text(r, 2)));
  core::ClockRandom random;
  orders::OrderGenerator generator(c, random);
  return generator.run(orders::GenerationSettings{});
}

}  // namespace bench
