#pragma once
// The final score of one company: the score items with their rule values, the quantities the
// teacher types in, and total = the largest integer not above E × (1 + A / 100), minus B, where E
// is the final equity, A the sum of the bonus items and B the sum of the deductions.
#include <string>

#include "core/TextGrid.h"
#include "db/Connection.h"
#include "scoring/分数规则.h"

namespace scoring {

inline constexpr const char* kScoreSaved = "分数保存成功！";
inline constexpr const char* kScoreLegend = "总分=   当前权益 ×（ 1 +  A     /100  ）-  扣分";

// Rows of the item grid: 1 to 22 bonus items, 23 to 26 deductions, then the two sums.
inline constexpr int kScoreRows = 29;
inline constexpr int kScoreColumns = 4;
inline constexpr int kFirstDeduction = 23;
inline constexpr int kLastItem = 26;
inline constexpr int kSumA = 27;
inline constexpr int kSumB = 28;
inline constexpr int kRuleColumn = 1;
inline constexpr int kQuantityColumn = 2;
inline constexpr int kValueColumn = 3;

// The item grid: headers, item names, rule values in plain form (rows 23 to 26 followed by their
// unit), deductions in red, light blue editable quantity cells. A rule not loaded shows empty.
core::TextGrid scoreGrid(const 分数规则& rules);

// Only the quantities of the items are typed into.
bool canEditScoreCell(int row, int column);

// Puts the company's saved quantities into the grid, emptying those whose value is 0; leaves the
// grid as it is when the company has no saved row.
void loadSavedScore(db::Connection& connection, core::TextGrid& grid, const std::string& company);

struct ScoreResult {
  double a = 0;
  double b = 0;
  std::string total;    // in plain numeric form
  std::string formula;  // "120 * (1 + 35 / 100) - 4"
};

// 分值计算: fills the 最终值 column (0 shown empty) and the two sums, and returns the total for
// the final equity. Products and sums are taken at their decimal value, so 100 × (1 + 15 / 100)
// is 115, not a hair below.
ScoreResult 分值计算(core::TextGrid& grid, const std::string& finalEquity);

// Replaces the company's row of 分数 with the quantities as they stand and the total, in one
// transaction: on a db::Error the old row stays.
void saveScore(db::Connection& connection, const core::TextGrid& grid, const std::string& total,
               const std::string& company);

}  // namespace scoring
