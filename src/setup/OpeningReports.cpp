/*
 * Builds, fills, recomputes and saves the opening balance sheet held in a TextGrid.
 * OpeningReports::open and extractFromInitialization both lay the grid out first, then fill the
 * opening columns 1 and 4, either from the stored row or from U1's initialization figures, and
 * finish with 表格重算. balanceSheetCells fixes the order in which grid cells map to table fields, and
 * both reading and saving walk it, so the two stay aligned.
 */
#include "setup/OpeningReports.h"

#include "core/BalanceSheet.h"
#include "core/Codes.h"
#include "core/Numeric.h"
#include "core/Refusal.h"
#include "db/Quote.h"
#include "setup/OpeningFunds.h"

namespace setup {

namespace {

const core::Rgb kLightGreen{192, 255, 192};
const core::Rgb kBlue{0, 0, 255};
const core::Rgb kRed{255, 0, 0};

// Widths and row height are in the grid's units of 15 per pixel; the six widths follow label,
// opening and closing columns of each side.
constexpr int kTwipsColumnWidths[kBalanceSheetColumns] = {2500, 1300, 1300, 2500, 1300, 1300};
constexpr int kTwipsRowHeight = 390;

// The figure columns: opening and closing of each side.
constexpr int kFigureColumns[] = {1, 2, 4, 5};

db::Recordset storedSheet(db::Connection& connection, const std::string& company, const std::string& year) {
  return connection.query("select * from T资产负债表 where 公司名称='" + db::escape(company) + "' and 经营年度='" +
                          db::escape(year) + "'");
}

}  // namespace

const std::vector<GridPosition>& balanceSheetCells() {
  static const std::vector<GridPosition> cells = [] {
    std::vector<GridPosition> list;
    // All asset-side cells come before all liability-side cells, matching the field order of a
    // stored row.
    for (int column : {1, 4})
      for (int row : core::kStoredBalanceRows) list.push_back({row, column});
    return list;
  }();
  return cells;
}

void LayoutBalanceSheetGrid(core::TextGrid& grid) {
  grid.resize(kBalanceSheetRows, kBalanceSheetColumns);
  grid.clear();
  grid.fixedRows = 1;
  grid.fixedColumns = 0;
  grid.columnWidths.assign(std::begin(kTwipsColumnWidths), std::end(kTwipsColumnWidths));
  grid.rowHeights.assign(kBalanceSheetRows, kTwipsRowHeight);

  for (int r = 0; r < kBalanceSheetRows; ++r) {
    grid.setText(r, 0, core::kAssetLabels[r]);
    grid.setText(r, 3, core::kLiabilityLabels[r]);
  }
  grid.setText(0, 1, "期初数");
  grid.setText(0, 2, "期末数");
  grid.setText(0, 4, "期初数");
  grid.setText(0, 5, "期末数");

  grid.cell(0, 0).align = core::Align::Center;
  grid.cell(0, 3).align = core::Align::Center;
  for (int r = 0; r < kBalanceSheetRows; ++r)
    for (int c : kFigureColumns) grid.cell(r, c).align = core::Align::Center;
  for (int c = 0; c < kBalanceSheetColumns; ++c) {
    for (int r : core::kSectionRows) grid.cell(r, c).background = core::kSectionGrey;
    // Row 13 carries the totals of both sides, light green with red bold figures; save compares
    // its two figures.
    grid.cell(13, c).background = kLightGreen;
  }
  for (int c : kFigureColumns) {
    grid.cell(7, c).foreground = kBlue;
    grid.cell(12, c).foreground = kBlue;
    grid.cell(13, c).foreground = kRed;
    grid.cell(13, c).bold = true;
  }
  // Only the stored opening cells are editable, so totals and closing columns change only through
  // 表格重算.
  for (const auto& p : balanceSheetCells()) grid.cell(p.row, p.column).editable = true;
}

void 从数据库中提取提取数据(db::Connection& connection, core::TextGrid& grid, const std::string& company,
                            const std::string& year) {
  auto rs = storedSheet(connection, company, year);
  if (rs.empty()) return;
  // Cell i of the list reads field i + 2 of the row, the first two fields being company and year,
  // as the save inserts them.
  const auto& cells = balanceSheetCells();
  // Table columns 3 to 18 are fields 2 to 17; a NULL shows as the empty text.
  for (size_t i = 0; i < cells.size(); ++i) grid.setText(cells[i].row, cells[i].column, rs.text(0, i + 2));
}

void 表格重算(core::TextGrid& grid) {
  for (int c : {1, 4}) core::balanceSheetTotals(grid, c);
  // Row 0 holds the headings, so only rows 1 onwards of the closing columns are emptied.
  for (int r = 1; r < kBalanceSheetRows; ++r) {
    grid.setText(r, 2, "");
    grid.setText(r, 5, "");
  }
}

void 各表数据自动装载(db::Connection& connection, core::TextGrid& grid) {
  auto funds = openingFunds(connection);
  // The opening cells the initialization figures do not set are emptied, so figures of an earlier
  // sheet do not survive.
  for (int r : {3, 4, 5, 6, 9, 10, 11}) grid.setText(r, 1, "");
  for (int r : {2, 3, 4}) grid.setText(r, 4, "");
  // Without U1's row the cash and capital are empty and the other figures 0.
  grid.setText(2, 1, funds ? funds->cash : "");
  grid.setText(9, 4, funds ? funds->capital : "");
  grid.setText(5, 4, funds ? funds->taxesPayable : "0");
  grid.setText(6, 4, funds ? funds->longTermDebtDue : "0");
  grid.setText(10, 4, funds ? funds->retainedProfit : "0");
  grid.setText(11, 4, funds ? funds->netProfit : "0");
}

void OpeningReports::open(db::Connection& connection) {
  LayoutBalanceSheetGrid(Grid3);
  从数据库中提取提取数据(connection, Grid3, shownCompany, shownYear);
  表格重算(Grid3);
}

void OpeningReports::extractFromInitialization(db::Connection& connection) {
  LayoutBalanceSheetGrid(Grid3);
  各表数据自动装载(connection, Grid3);
  表格重算(Grid3);
}

std::vector<std::string> OpeningReports::saveStatements(int companyCount) const {
  std::vector<std::string> statements{"delete from T资产负债表"};
  std::string figures;
  // The figures text is built once and reused for every company, so all companies get identical
  // opening sheets.
  for (const auto& p : balanceSheetCells()) figures += "," + db::quote(Grid3.text(p.row, p.column));
  for (int i = 1; i <= companyCount; ++i)
    statements.push_back("insert into T资产负债表 values(" + db::quote(core::companyCode(i)) + ",'0'" + figures + ")");
  // Example: with companyCount 2 the list is one delete, two inserts and this update; the capital
  // comes from row 9 of the liability side.
  const std::string& capital = Grid3.text(9, 4);
  statements.push_back("update 公司信息 set 当前权益=" + db::quote(capital) + ",股本=" + db::quote(capital));
  return statements;
}

void OpeningReports::save(db::Connection& connection, int companyCount) const {
  // The totals are compared as text, and the refusal comes before any statement is built or run.
  if (Grid3.text(13, 4) != Grid3.text(13, 1)) throw core::Refusal(kUnbalanced);
  auto statements = saveStatements(companyCount);
  db::Transaction transaction(connection);
  for (const auto& statement : statements) connection.execute(statement);
  transaction.commit();
}

}  // namespace setup
