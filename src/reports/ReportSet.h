#pragma once
// The report set of one company and one year: the expense statement, the profit statement and the
// balance sheet as three grids of text cells, with the computations that work on the cells alone.
#include <array>

#include "core/BalanceSheet.h"
#include "core/TextGrid.h"

namespace reports {

// Grid1: 综合费用表, "项目名称" | "金额", lines 1 to 10 in rows 1 to 10.
inline constexpr int kExpenseRows = 11;
inline constexpr int kExpenseColumns = 2;
inline constexpr int kExpenseAmount = 1;
inline constexpr int kExpenseTotal = 10;  // 合计

// Grid2: 利润表, "项目名称" | "上年数" | "本年数", lines 1 to 12 in rows 1 to 12.
inline constexpr int kProfitRows = 13;
inline constexpr int kProfitColumns = 3;
inline constexpr int kProfitPrevious = 1;
inline constexpr int kProfitCurrent = 2;

// Grid3: 资产负债表, two sides of label | 期初数 | 期末数, lines 1 to 13 in rows 1 to 13.
inline constexpr int kBalanceRows = core::kBalanceSheetRows;
inline constexpr int kBalanceColumns = 6;
inline constexpr int kAssetOpening = 1;
inline constexpr int kAssetClosing = 2;
inline constexpr int kLiabilityOpening = 4;
inline constexpr int kLiabilityClosing = 5;
using core::kStoredBalanceRows;
inline constexpr int kTaxesPayableRow = 5;     // 应交税费
inline constexpr int kRetainedProfitRow = 10;  // 利润留存
inline constexpr int kNetProfitRow = 11;       // 年度净利
inline constexpr int kGrandTotalRow = 13;      // 资产合计 / 负债和权益合计

struct ReportSet {
  core::TextGrid Grid1;  // 综合费用表
  core::TextGrid Grid2;  // 利润表
  core::TextGrid Grid3;  // 资产负债表
};

// Each clears its grid and writes the layout, headers, line labels and look; the cells that the
// teacher may type into are editable.
void 综合费用表初始化(core::TextGrid& grid);
void 利润表初始化(core::TextGrid& grid);
void 资产负债表初始化(core::TextGrid& grid);
void initializeAll(ReportSet& set);

// Recomputes every derived cell, step by step, each step reading the texts as the earlier steps
// left them. Section rows and the loaded-only cells are never written.
void 表格重算(ReportSet& set);

// Blanks the value cells of the balance sheet's section rows whose text is exactly "0".
void 去除零功能(ReportSet& set);

// Where the current cell of the balance sheet rests after it moved to (row, column): off the
// section rows and always on a 期末数 column.
struct CellPosition {
  int row;
  int column;
  bool operator==(const CellPosition&) const = default;
};
CellPosition balanceSheetCurrentCell(int row, int column);

}  // namespace reports
