#pragma once
// The opening financial reports: every company's year-0 balance sheet, shown as company U1's
// sheet in a two-sided balance-sheet grid, recomputed, checked and written for every company.
#include <string>
#include <vector>

#include "core/BalanceSheet.h"
#include "core/TextGrid.h"
#include "db/Connection.h"

namespace setup {

inline constexpr int kBalanceSheetRows = core::kBalanceSheetRows;
inline constexpr int kBalanceSheetColumns = 6;

// The grid cells of the 16 figures of a T资产负债表 row (table columns 3 to 18), in column order.
struct GridPosition {
  int row;
  int column;
};
const std::vector<GridPosition>& balanceSheetCells();

// Clears the grid and builds the balance-sheet layout: labels, headings, sizes and look. The
// opening figure cells are editable; totals, headings and the closing columns are not.
void LayoutBalanceSheetGrid(core::TextGrid& grid);

// Fills the opening columns from the stored row of the company and year; without a row they stay
// as they are.
void 从数据库中提取提取数据(db::Connection& connection, core::TextGrid& grid, const std::string& company,
                            const std::string& year);

// Recomputes the totals of both sides from the opening figures and empties the closing columns.
void 表格重算(core::TextGrid& grid);

// Fills the opening columns from what system initialization wrote: cash and capital, the
// taxes, the long-term debt due, retained profit and net profit of U1's year-0 row.
void 各表数据自动装载(db::Connection& connection, core::TextGrid& grid);

// The window's model: the grid and the sheet it shows.
class OpeningReports {
 public:
  core::TextGrid Grid3;
  std::string shownCompany = "U1";
  std::string shownYear = "0";

  // Opening the window: layout, the stored sheet, totals.
  void open(db::Connection& connection);
  // 从初始化中提取数据: layout, the initialization's figures, totals.
  void extractFromInitialization(db::Connection& connection);
  // 确定: refuses an unbalanced sheet (core::Refusal); otherwise replaces the balance sheets of
  // every year with one year-0 row per company and sets every 公司信息 row's capital, all in one
  // transaction (db::Error leaves the database as it was).
  void save(db::Connection& connection, int companyCount) const;
  // The statements of a save, in order.
  std::vector<std::string> saveStatements(int companyCount) const;
};

inline constexpr const char* kUnbalanced = "资产负债表试算不平衡，请重新编写";
inline constexpr const char* kReportsSaved = "财务报表设定完毕";

}  // namespace setup
