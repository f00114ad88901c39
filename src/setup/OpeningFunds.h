#pragma once
// Company U1's year-0 row of T资产负债表 stands for every company's opening sheet: the
// initialization window and the opening reports read it from here alone.
#include <optional>
#include <string>

#include "db/Connection.h"

namespace setup {

// The figures of U1's opening sheet that the initialization sets for every company.
struct OpeningFunds {
  std::string cash;             // 现金
  std::string capital;          // 股东资本
  std::string taxesPayable;     // 应交税费
  std::string longTermDebtDue;  // 一年到期长债
  std::string retainedProfit;   // 利润留存
  std::string netProfit;        // 年度净利
};
// Nothing when U1 has no year-0 row.
std::optional<OpeningFunds> openingFunds(db::Connection& connection);

}  // namespace setup
