/*
 * Keeps the grid's cells in one row-major vector behind bounds-checked access; number and
 * setNumber pass cell text through readNumber and formatNumber.
 */
#include "core/TextGrid.h"

#include <stdexcept>

#include "core/Numeric.h"

namespace core {

void TextGrid::resize(int rows, int columns) {
  // Cells move by row and column, not by flat index, because the row stride changes from the old
  // column count to the new one; new cells start empty.
  std::vector<Cell> cells(static_cast<size_t>(rows) * columns);
  for (int r = 0; r < std::min(rows, rows_); ++r)
    for (int c = 0; c < std::min(columns, columns_); ++c)
      cells[static_cast<size_t>(r) * columns + c] = std::move(cells_[static_cast<size_t>(r) * columns_ + c]);
  cells_ = std::move(cells);
  rows_ = rows;
  columns_ = columns;
  columnWidths.resize(columns, 0);
  rowHeights.resize(rows, 0);
}

void TextGrid::clear() {
  for (auto& c : cells_) c = Cell{};
}

Cell& TextGrid::cell(int row, int column) {
  if (row < 0 || row >= rows_ || column < 0 || column >= columns_)
    throw std::out_of_range("grid cell " + std::to_string(row) + "," + std::to_string(column));
  return cells_[static_cast<size_t>(row) * columns_ + column];
}

// The const overload reuses the checked one, so both throw out_of_range outside the grid.
const Cell& TextGrid::cell(int row, int column) const { return const_cast<TextGrid*>(this)->cell(row, column); }

double TextGrid::number(int row, int column) const { return readNumber(text(row, column)); }

void TextGrid::setNumber(int row, int column, double value) { setText(row, column, formatNumber(value)); }

}  // namespace core
