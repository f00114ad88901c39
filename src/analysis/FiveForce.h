#pragma once
// The financial five-force analysis: fifteen indicators of every company for the report year, in
// four groups, with the average of the shown percentages. An indicator without a value (a failed
// division) shows the empty text, which the average skips.
#include <optional>
#include <string>
#include <vector>

#include "analysis/StoredReports.h"
#include "core/TextGrid.h"
#include "db/Connection.h"

namespace analysis {

inline constexpr int kFiveForceRows = 16;
inline constexpr int kFiveForceIndicators = 15;
inline constexpr int kAverageColumn = 2;

// Clears the grid and writes the layout: 16 rows, n + 3 columns, the headers, the merged groups,
// the indicator names and the company codes.
void 五力分析表格初始化(core::TextGrid& grid, const std::vector<std::string>& companies);

// Writes the fifteen indicators of one company from its four reports (this year's and last year's
// profit statement and balance sheet) into rows 1 to 15 of the column, formatted "0.0%"; empty
// for an indicator whose division fails or that needs a report of the year that is missing.
void 五力分析计算(core::TextGrid& grid, int column, const Report& profit, const Report& previousProfit,
                  const Report& balance, const Report& previousBalance);

// Column 2: the mean of the non-empty company cells of each row, as they are shown.
void 五力分析平均值(core::TextGrid& grid);

// The whole analysis of the year for the companies: two statements fetch every report it needs.
core::TextGrid 财务五力分析(db::Connection& connection, const std::string& year,
                            const std::vector<std::string>& companies);

}  // namespace analysis
