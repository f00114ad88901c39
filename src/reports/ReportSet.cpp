/*
 * Lays out and recomputes the three report grids of a ReportSet: the expense table Grid1, the
 * profit table Grid2 and the balance sheet Grid3. Each 初始化 function resizes and clears its grid,
 * writes the labels and headers, marks the value cells the user may edit and colours the rows;
 * initializeAll runs all three. 表格重算 derives the computed cells in a fixed order: the expense
 * total feeds the profit table, and the profit table feeds the balance sheet, whose column totals
 * come last. 去除零功能 blanks "0" texts in the balance sheet's section rows, and
 * balanceSheetCurrentCell moves a clicked cell onto an editable value cell.
 */
#include "reports/ReportSet.h"

#include <initializer_list>

namespace reports {

namespace {

const core::Rgb kLightGrey{224, 224, 224};
const core::Rgb kWhite{255, 255, 255};
// Every row of every grid gets this height, in twips.
constexpr int kRowHeight = 450;  // twips

const char* const kExpenseLabels[kExpenseRows] = {"项目名称",     "管理费",      "广告费",   "维修费", "租金", "转产费",
                                                  "市场准入开拓", "ISO资格认证", "产品研发", "其他",   "合计"};
const char* const kProfitLabels[kProfitRows] = {"项目名称",
                                                "销售收入",
                                                "直接成本",
                                                "毛利",
                                                "综合费用",
                                                "折旧前利润",
                                                "折旧",
                                                "支付利息前利润",
                                                "财务支出(+)/收入(-)",
                                                "其他收入(+)/支出(-)",
                                                "税前利润",
                                                "所得税",
                                                "净利润"};

// The four numeric columns of the balance sheet, opening and closing for each side.
constexpr int kValueColumns[] = {kAssetOpening, kAssetClosing, kLiabilityOpening, kLiabilityClosing};

void layout(core::TextGrid& grid, int rows, int columns, int fixedRows, int fixedColumns,
            std::initializer_list<int> widths) {
  grid.resize(rows, columns);
  // Cleared after the resize, so no text from an earlier company is left in the cells.
  grid.clear();
  grid.fixedRows = fixedRows;
  grid.fixedColumns = fixedColumns;
  grid.columnWidths.assign(widths);
  grid.rowHeights.assign(rows, kRowHeight);
}

// Light grey on even rows and white on odd rows, from row 2 to the last line.
void alternate(core::TextGrid& grid, int column, int lastRow) {
  // Row 2 is light grey, row 3 white, row 4 light grey, and so on; only the given column is
  // coloured.
  for (int r = 2; r <= lastRow; ++r) grid.cell(r, column).background = r % 2 == 0 ? kLightGrey : kWhite;
}

double sum(const core::TextGrid& grid, int column, std::initializer_list<int> rows) {
  double total = 0;
  for (int r : rows) total += grid.number(r, column);
  return total;
}

}  // namespace

void 综合费用表初始化(core::TextGrid& grid) {
  layout(grid, kExpenseRows, kExpenseColumns, 1, 1, {4000, 2000});
  for (int r = 0; r < kExpenseRows; ++r) {
    grid.setText(r, 0, kExpenseLabels[r]);
    for (int c = 0; c < kExpenseColumns; ++c) grid.cell(r, c).align = core::Align::Center;
    // Row 0 holds the headers; from row 1 down, only the amount column can be edited.
    if (r > 0) grid.cell(r, kExpenseAmount).editable = true;
  }
  grid.setText(0, kExpenseAmount, "金额");
  alternate(grid, kExpenseAmount, kExpenseTotal);
  // Set after alternate, so the total cell ends up section grey whatever its row parity.
  grid.cell(kExpenseTotal, kExpenseAmount).background = core::kSectionGrey;
}

void 利润表初始化(core::TextGrid& grid) {
  layout(grid, kProfitRows, kProfitColumns, 1, 2, {3000, 3000, 3000});
  for (int r = 0; r < kProfitRows; ++r) {
    grid.setText(r, 0, kProfitLabels[r]);
    for (int c = 0; c < kProfitColumns; ++c) grid.cell(r, c).align = core::Align::Center;
    // Only the current-year column can be edited; the label and previous-year columns are the two
    // fixed columns.
    if (r > 0) grid.cell(r, kProfitCurrent).editable = true;
  }
  grid.setText(0, kProfitPrevious, "上年数");
  grid.setText(0, kProfitCurrent, "本年数");
  alternate(grid, kProfitCurrent, kProfitRows - 1);
}

void 资产负债表初始化(core::TextGrid& grid) {
  layout(grid, kBalanceRows, kBalanceColumns, 1, 0, {2600, 1600, 1600, 2600, 1600, 1600});
  for (int r = 0; r < kBalanceRows; ++r) {
    grid.setText(r, 0, core::kAssetLabels[r]);
    grid.setText(r, 3, core::kLiabilityLabels[r]);
    for (int c : kValueColumns) grid.cell(r, c).align = core::Align::Center;
    // Row 0 and rows 1 and 8 have no editable cells; these are the rows coloured as sections
    // below.
    if (r > 0 && r != 1 && r != 8) {
      grid.cell(r, kAssetClosing).editable = true;
      grid.cell(r, kLiabilityClosing).editable = true;
    }
  }
  grid.setText(0, kAssetOpening, "期初数");
  grid.setText(0, kAssetClosing, "期末数");
  grid.setText(0, kLiabilityOpening, "期初数");
  grid.setText(0, kLiabilityClosing, "期末数");
  for (int c = 0; c < kBalanceColumns; ++c) {
    // Rows 1, 8 and 13 get the section grey and rows 3, 5, 7, 10 and 12 light grey across all
    // columns.
    for (int r : {1, 8, 13}) grid.cell(r, c).background = core::kSectionGrey;
    for (int r : {3, 5, 7, 10, 12}) grid.cell(r, c).background = kLightGrey;
  }
}

void initializeAll(ReportSet& set) {
  综合费用表初始化(set.Grid1);
  利润表初始化(set.Grid2);
  资产负债表初始化(set.Grid3);
}

void 表格重算(ReportSet& set) {
  auto& expenses = set.Grid1;
  auto& profit = set.Grid2;
  auto& balance = set.Grid3;
  constexpr int P = kProfitCurrent;

  // The expense total is the sum of amount rows 1 to 9.
  expenses.setNumber(kExpenseTotal, kExpenseAmount, sum(expenses, kExpenseAmount, {1, 2, 3, 4, 5, 6, 7, 8, 9}));

  // The profit chain depends on this order: each row reads rows set just above it. For example,
  // sales 100 and direct cost 60 give 40; expenses 25 give 15; depreciation 5 gives 10; financial
  // 2 and other 1 give (10 - 2) + 1 = 9; tax 3 leaves a net profit of 6.
  profit.setNumber(4, P, expenses.number(kExpenseTotal, kExpenseAmount));
  profit.setNumber(3, P, profit.number(1, P) - profit.number(2, P));
  profit.setNumber(5, P, profit.number(3, P) - profit.number(4, P));
  profit.setNumber(7, P, profit.number(5, P) - profit.number(6, P));
  profit.setNumber(10, P, (profit.number(7, P) - profit.number(8, P)) + profit.number(9, P));
  profit.setNumber(12, P, profit.number(10, P) - profit.number(11, P));

  // Net profit and income tax are copied into the liability closing column before the totals are
  // computed, so the totals include them.
  balance.setNumber(kNetProfitRow, kLiabilityClosing, profit.number(12, P));
  balance.setNumber(kTaxesPayableRow, kLiabilityClosing, profit.number(11, P));
  // Closing retained profit is the opening retained profit plus the net profit row's opening
  // value.
  balance.setNumber(
      kRetainedProfitRow, kLiabilityClosing,
      balance.number(kRetainedProfitRow, kLiabilityOpening) + balance.number(kNetProfitRow, kLiabilityOpening));

  for (int c : {kAssetClosing, kLiabilityClosing, kAssetOpening, kLiabilityOpening})
    core::balanceSheetTotals(balance, c);
}

void 去除零功能(ReportSet& set) {
  // Only the exact text "0" is blanked, and only in the section rows of the four value columns.
  for (int r : core::kSectionRows)
    for (int c : kValueColumns)
      if (set.Grid3.text(r, c) == "0") set.Grid3.setText(r, c, "");
}

CellPosition balanceSheetCurrentCell(int row, int column) {
  // Rows 1 and 8 have no editable cell, so a click there moves one row down; a click in columns
  // 0–1 or 3–4 moves to that side's closing column. For example, (1, 0) becomes (2,
  // kAssetClosing).
  if (row == 1 || row == 8) ++row;
  if (column == 0 || column == 1) column = kAssetClosing;
  if (column == 3 || column == 4) column = kLiabilityClosing;
  return {row, column};
}

}  // namespace reports
