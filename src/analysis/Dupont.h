#pragma once
// The DuPont tree of one company and year: nineteen value labels from net profit and assets up to
// the return on equity. Each step stands alone: a step that fails leaves its label as it was
// ("未计算", or the empty text of an absent value).
#include <array>
#include <map>
#include <string>

#include "analysis/StoredReports.h"
#include "db/Connection.h"

namespace analysis {

inline constexpr const char* kNotComputed = "未计算";

// The label names, from the top of the tree down.
inline constexpr std::array<const char*, 19> kDupontLabels{
    "L净资产收益率", "L总资产收益率", "L权益乘数",  "L销售净利率", "L总资产周转率", "L净利", "L销售收入",
    "L销售收入2",    "L平均资产",     "L销售收入3", "L销售成本",   "L综合费用",     "L折旧", "L利息",
    "L流动资产",     "L固定资产",     "L现金",      "L应收账款",   "L存货"};

using DupontTree = std::map<std::string, std::string>;

// The tree from the profit statement of the year and the balance sheets of the year and the year
// before.
DupontTree dupontTree(const Report& profitStatement, const Report& balanceSheet, const Report& previousBalanceSheet);

DupontTree 新杜邦分析法(db::Connection& connection, const std::string& company, const std::string& year);

}  // namespace analysis
