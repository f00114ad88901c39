/*
 * Reads U1's year-0 balance-sheet figures, in select order, into OpeningFunds; no such row returns
 * nothing.
 */
#include "setup/OpeningFunds.h"

namespace setup {

std::optional<OpeningFunds> openingFunds(db::Connection& connection) {
  auto rs = connection.query(
      "select 现金,股东资本,应交税费,一年到期长债,利润留存,年度净利 from T资产负债表 where 公司名称='U1' and "
      "经营年度='0'");
  if (rs.empty()) return std::nullopt;
  return OpeningFunds{rs.text(0, 0), rs.text(0, 1), rs.text(0, 2), rs.text(0, 3), rs.text(0, 4), rs.text(0, 5)};
}

}  // namespace setup
