#pragma once
// The annual results table: every company's equity at the start and at the end of each operating
// year, its saved total score, and the leader of every market in each year played so far.
#include <string>

#include "core/TextGrid.h"
#include "db/Connection.h"

namespace scoring {

// Where things stand in the table of companyCount companies and yearCount years: row 0 is the
// header, rows 1 to N the companies, rows N + 1 to N + 5 the markets; column 0 the labels,
// column 1 the opening year, columns 2 to Y + 1 the years, column Y + 2 the total score.
inline int totalColumn(int yearCount) { return yearCount + 2; }
inline int yearColumn(int year) { return 1 + year; }

// The empty table with its header row and the labels of column 0.
core::TextGrid resultsGrid(int companyCount, int yearCount);

// The company with the largest sales total (every order it took, delivered or not) in a market
// and year; equal totals go to the first in company order (U1, U2, … U10), as in the bid
// ranking. Empty when nobody took an order there.
std::string 市场老大计算(db::Connection& connection, const std::string& market, int year);

// Fills the equity cells (股东资本 + 利润留存 + 年度净利 of the company's balance sheet of each
// year 0 to yearCount, each figure read by its leading number), the saved total scores (whole
// numbers, halves away from zero, 0 shown empty; read for companies with a balance sheet) and
// the leader rows for years 1 to currentYear. A year stored twice is shown empty, as absent.
void 权益展示(db::Connection& connection, core::TextGrid& grid, int companyCount, int yearCount, int currentYear);

// True for the rows of companies (column 0 starts with "U").
bool isCompanyRow(const core::TextGrid& grid, int row);

// The final equity of a company row: its rightmost filled cell from the last year back to the
// opening year, "0" when none is filled.
std::string finalEquity(const core::TextGrid& grid, int row, int yearCount);

}  // namespace scoring
