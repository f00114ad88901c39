#pragma once
// One worksheet of an open workbook: its XML, the cells read and written in place.
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/CellRef.h"

namespace sheet {

class Workbook;

class Worksheet {
 public:
  // Rows and columns count from 1. The name is the one shown on the sheet's tab.
  const std::string& name() const { return name_; }

  // The cell's text: a text cell's text, a number as it is stored ("47.5"), "TRUE"/"FALSE",
  // a formula's last computed value; "" for an empty or missing cell.
  std::string text(int row, int column) const;
  std::string text(std::string_view cell) const;
  // The cell's number, nothing unless it holds one.
  std::optional<double> number(int row, int column) const;
  // The cell's formula without "=", "" when it has none.
  std::string formula(int row, int column) const;

  // Writes text (stored in the cell itself, t="inlineStr") or a number; the cell keeps its
  // style, and a formula in it is replaced. Throws Error (BadCell) for a position outside the
  // sheet or a number that is not finite.
  void setText(int row, int column, std::string_view text);
  void setText(std::string_view cell, std::string_view text);
  void setNumber(int row, int column, double value);
  void setNumber(std::string_view cell, double value);
  // A number cell where the text is a plain number (core::readPlainNumber), a text cell
  // otherwise; the empty text leaves the cell as it is.
  void setValue(int row, int column, std::string_view text);

  // Copies rows first..last and inserts the copies at row `at`, moving the rows from `at` on
  // down: what the spreadsheet does for "copy rows, insert copied cells". The copies keep
  // values, styles, heights and the merged cells lying within the block; formulas, merged
  // cells, ranges and the workbook's defined names that point at or below `at` move with their
  // rows, and the copies' relative references move with the copy. `times` copies of the block
  // go in one after the other in one pass (as many single inserts at at, at + n, at + 2n ... of
  // the unchanged block would give); 0 inserts nothing. Throws Error (BadCell) for rows outside
  // the sheet or a negative count.
  void insertCopiedRows(int first, int last, int at, int times = 1);

 private:
  friend class Workbook;
  Worksheet(Workbook& book, std::string name, int position, pugi::xml_document&& document);

  pugi::xml_node sheetData() const;
  // The row nodes by row number, so that a row is found in one step wherever the last write was
  // (cards fill a block's left and right halves in turn). Built when first needed and again after
  // rows have moved.
  const std::vector<pugi::xml_node>& rowIndex() const;
  pugi::xml_node findRow(int row) const;
  pugi::xml_node findCell(int row, int column) const;
  pugi::xml_node cellForWriting(int row, int column);
  void expandSharedFormulas();
  void shiftBelow(int at, int count);
  // Brings the dimension and row spans up to date before the sheet is written.
  void finish();

  Workbook* book_;
  std::string name_;
  int position_;
  pugi::xml_document document_;
  // rows_[r] is the node of row r, or null; valid while rowsValid_. Row nodes are never removed,
  // and only moving rows changes their numbers.
  mutable std::vector<pugi::xml_node> rows_;
  mutable bool rowsValid_ = false;
};

}  // namespace sheet
