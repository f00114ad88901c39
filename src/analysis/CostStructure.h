#pragma once
// A company's costs as fractions of its sales: per company for the report year, and per year for
// one company.
#include <array>
#include <string>
#include <vector>

#include "analysis/ChartData.h"
#include "analysis/StoredReports.h"
#include "db/Connection.h"

namespace analysis {

// 直接成本, 广告, 经营费, 管理费, 折旧, 利息: each over 销售收入; all 0 without sales or without a
// profit statement.
struct CostFractions {
  double 直接成本 = 0, 广告 = 0, 经营费 = 0, 管理费 = 0, 折旧 = 0, 利息 = 0;
};
CostFractions costFractions(const Report& profitStatement, const Report& expenseStatement);

// Bars: one column per company (labelled with its code), six rows.
ChartData 成本结构分析(db::Connection& connection, const std::string& year, const std::vector<std::string>& companies);

// Lines: one column per operating year 第1年 … 第<yearCount>年, five rows (管理费 has none); years
// without reports give 0.
ChartData 成本结构变化分析(db::Connection& connection, const std::string& company, int yearCount);

}  // namespace analysis
