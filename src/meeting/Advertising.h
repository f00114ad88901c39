#pragma once
// Advertising entry: one company's bids of the current year, a market per row and a product per
// column, checked and submitted together with the company's submission stamp.
#include <string>

#include "core/TextGrid.h"
#include "db/Connection.h"

namespace meeting {

inline constexpr int kAdvertisingRows = 6;     // header row + five markets
inline constexpr int kAdvertisingColumns = 5;  // market + P1..P4

inline constexpr const char* kNotANumber = "输入的广告费必须是数字";
inline constexpr const char* kNegativeAmount = "输入的广告费必须大于零";
inline constexpr const char* kAdvertisingSubmitted = "提交完毕据";

// Clears the grid and lays it out: headers, the five market names, look, editable amount cells.
void 广告表初始化(core::TextGrid& grid);

// Loads the company's amounts of the year into the laid-out grid. Each stored row goes to the row
// of its market, so a market without a row keeps its label and empty cells instead of shifting
// the following markets up. A stored "0" shows as an empty cell.
void 数据分布(db::Connection& connection, core::TextGrid& grid, const std::string& company, const std::string& year);

// Refuses (core::Refusal with the exact message) the first amount cell, row by row and within a
// row column by column, that is not empty and not a number, or that is negative.
void checkAmounts(const core::TextGrid& grid);

// Checks the amounts, then writes the five markets' amounts as they stand and stamps the
// submission, all in one transaction. The stamp is one above the largest stamp of any company (2
// for the first submission of a contest), computed and written by a single statement, so a
// company's program stamping at the same moment never gets the same number. Returns the stamp
// written (0 when the company has no flag row). Throws core::Refusal before writing anything, or
// db::Error, after which nothing is changed.
double submitAdvertising(db::Connection& connection, const core::TextGrid& grid, const std::string& company,
                         const std::string& year);

}  // namespace meeting
