/*
 * Reads and writes cells in one worksheet's parsed XML, creating row and cell elements in sorted
 * position when a write needs them. A lazily built index from row number to row element serves
 * lookups, and any operation that renumbers rows marks it stale. Row insertion writes shared
 * formulas out in full, then shiftBelow moves cells, formulas, every range attribute on the sheet
 * and the workbook's defined names; insertCopiedRows fills the gap with copies of a block of rows
 * and its merges. finish must run before the XML is serialized, to update spans and the dimension.
 */
#include "sheet/Worksheet.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "core/Numeric.h"
#include "sheet/CellText.h"
#include "sheet/Error.h"
#include "sheet/References.h"
#include "sheet/Workbook.h"

namespace sheet {

namespace {

// as_int gives 0 for a missing or non-numeric "r"; rowIndex skips such rows.
int rowNumber(pugi::xml_node row) { return row.attribute("r").as_int(); }

// An unparseable position becomes row 0, column 0, which comes before every real column in the
// scans below.
CellRef cellPosition(pugi::xml_node cell) {
  auto ref = CellRef::parse(cell.attribute("r").value());
  return ref ? *ref : CellRef{0, 0};
}

// Writes are kept to rows 1..kMaxRow and columns 1..kMaxColumn, checked before any element is
// created.
void checkPosition(int row, int column) {
  if (row < 1 || row > kMaxRow || column < 1 || column > kMaxColumn)
    throw Error(Error::Kind::BadCell,
                "单元格位置超出工作表范围：第 " + std::to_string(row) + " 行第 " + std::to_string(column) + " 列");
}

CellRef parseCellOrThrow(std::string_view cell) {
  auto ref = CellRef::parse(cell);
  if (!ref) throw Error(Error::Kind::BadCell, "无效的单元格位置：" + std::string(cell));
  return *ref;
}

// Rewrites every range outside the cells: merged cells, conditional formats, validations,
// hyperlinks, the dimension, auto-filters, row page breaks.
void shiftRangeAttributes(pugi::xml_node node, const std::string& sheet, int at, int count) {
  // Recurses through every element, so ranges nested deeper, such as inside extension lists, are
  // rewritten too; the skip below applies at every level.
  for (auto child : node.children()) {
    // The cells have their own pass; the view (frozen panes, selection) stays where it is.
    std::string_view element = child.name();
    if (element == "sheetData" || element == "sheetViews") continue;
    for (auto attribute : child.attributes()) {
      std::string_view name = attribute.name();
      // Every attribute named ref or sqref is read as a range list whose unprefixed references
      // belong to this sheet.
      if (name == "ref" || name == "sqref")
        attribute.set_value(shiftRows(attribute.value(), sheet, true, at, count).c_str());
    }
    std::string_view name = child.name();
    // Conditional-format and validation formulas are element text, not attributes.
    if (name == "formula" || name == "formula1" || name == "formula2")
      child.text().set(shiftRows(child.text().get(), sheet, true, at, count).c_str());
    // Row breaks store their row number in "id"; a break at or below `at` moves with its row.
    // Example: at=5, count=2 moves id 7 to 9 and leaves id 4.
    if (name == "brk" && std::strcmp(node.name(), "rowBreaks") == 0 && child.attribute("id").as_int() >= at)
      child.attribute("id").set_value(child.attribute("id").as_int() + count);
    shiftRangeAttributes(child, sheet, at, count);
  }
}

// Gives rows and cells written without a position ("r" is optional) their implied one.
void numberRowsAndCells(pugi::xml_node sheetData) {
  // A row without "r" follows the previous row, and a cell without one follows the previous cell:
  // after row 3, an unnumbered row becomes 4 and its first unnumbered cell A4. Every lookup here
  // goes by "r", so this runs in the constructor.
  int previousRow = 0;
  for (auto row : sheetData.children("row")) {
    if (!row.attribute("r")) row.append_attribute("r") = previousRow + 1;
    previousRow = rowNumber(row);
    int previousColumn = 0;
    for (auto cell : row.children("c")) {
      if (!cell.attribute("r")) cell.append_attribute("r") = CellRef{previousRow, previousColumn + 1}.text().c_str();
      previousColumn = cellPosition(cell).column;
    }
  }
}

}  // namespace

Worksheet::Worksheet(Workbook& book, std::string name, int position, pugi::xml_document&& document)
    : book_(&book), name_(std::move(name)), position_(position), document_(std::move(document)) {
  // A sheet without sheetData gets an empty one, so every later sheetData() call finds a node.
  if (!sheetData()) document_.document_element().append_child("sheetData");
  numberRowsAndCells(sheetData());
}

pugi::xml_node Worksheet::sheetData() const { return document_.document_element().child("sheetData"); }

// A vector indexed by row number holds each row element, with slot 0 and gaps as null nodes; it is
// rebuilt on first use after rowsValid_ is cleared. If two rows share a number, the later one is
// indexed.
const std::vector<pugi::xml_node>& Worksheet::rowIndex() const {
  if (!rowsValid_) {
    rows_.clear();
    for (auto node : sheetData().children("row")) {
      const int r = rowNumber(node);
      if (r < 1) continue;
      if (static_cast<size_t>(r) >= rows_.size()) rows_.resize(static_cast<size_t>(r) + 1);
      rows_[static_cast<size_t>(r)] = node;
    }
    rowsValid_ = true;
  }
  return rows_;
}

pugi::xml_node Worksheet::findRow(int row) const {
  const auto& rows = rowIndex();
  // Rows below 1 or past the last indexed row give a null node, whose children are empty, so
  // callers need no extra check.
  return row >= 1 && static_cast<size_t>(row) < rows.size() ? rows[static_cast<size_t>(row)] : pugi::xml_node();
}

pugi::xml_node Worksheet::findCell(int row, int column) const {
  for (auto cell : findRow(row).children("c")) {
    int c = cellPosition(cell).column;
    if (c == column) return cell;
    // Cells are taken to be in column order, so the scan stops at the first column past the one
    // sought.
    if (c > column) break;
  }
  return {};
}

// Returns the existing cell or creates row and cell elements, keeping both in ascending order; an
// off-grid position throws BadCell before the XML is touched.
pugi::xml_node Worksheet::cellForWriting(int row, int column) {
  checkPosition(row, column);
  pugi::xml_node rowNode = findRow(row);
  if (!rowNode) {
    // A new row goes before the next row that exists (sheets are mostly written downwards, so the
    // search is short), or last.
    const auto& rows = rowIndex();
    pugi::xml_node next;
    // Example: writing row 6 when rows 5 and 9 exist finds row 9, and the new row goes before it.
    for (size_t r = static_cast<size_t>(row) + 1; r < rows.size() && !next; ++r) next = rows[r];
    auto data = sheetData();
    rowNode = next ? data.insert_child_before("row", next) : data.append_child("row");
    rowNode.append_attribute("r") = row;
    // The index is updated in place rather than invalidated, since adding a row renumbers nothing.
    if (static_cast<size_t>(row) >= rows_.size()) rows_.resize(static_cast<size_t>(row) + 1);
    rows_[static_cast<size_t>(row)] = rowNode;
  }

  for (auto cell : rowNode.children("c")) {
    int c = cellPosition(cell).column;
    if (c == column) return cell;
    // The first cell past `column` is the insertion point, which keeps the row sorted.
    if (c > column) {
      auto created = rowNode.insert_child_before("c", cell);
      created.append_attribute("r") = CellRef{row, column}.text().c_str();
      return created;
    }
  }
  auto created = rowNode.append_child("c");
  created.append_attribute("r") = CellRef{row, column}.text().c_str();
  // A row style applies to cells created in it, as the spreadsheet does on typing.
  if (rowNode.attribute("customFormat").as_bool() && rowNode.attribute("s"))
    created.append_attribute("s") = rowNode.attribute("s").value();
  return created;
}

// The text depends on the type: inline string, shared-string index, boolean as TRUE or FALSE,
// formula string, or the raw value for anything else, such as numbers.
std::string Worksheet::text(int row, int column) const {
  auto cell = findCell(row, column);
  if (!cell) return "";
  std::string_view type = cell.attribute("t").value();
  if (type == "inlineStr") return stringItemText(cell.child("is"));
  std::string value = cell.child("v").text().get();
  // atoi reads a non-numeric index as 0.
  if (type == "s") return book_->sharedString(std::atoi(value.c_str()));
  if (type == "b") return value == "1" ? "TRUE" : "FALSE";
  if (type == "str") return decodeCellText(value);
  return value;
}

std::string Worksheet::text(std::string_view cell) const {
  auto ref = parseCellOrThrow(cell);
  return text(ref.row, ref.column);
}

// Only untyped or "n" cells with a value count; from_chars must consume the whole text, so "12abc"
// or an empty value gives nothing.
std::optional<double> Worksheet::number(int row, int column) const {
  auto cell = findCell(row, column);
  std::string_view type = cell.attribute("t").value();
  if (!cell || !(type.empty() || type == "n") || !cell.child("v")) return std::nullopt;
  std::string_view value = cell.child("v").text().get();
  double number = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (ec != std::errc() || end != value.data() + value.size()) return std::nullopt;
  return number;
}

// A missing cell or formula gives an empty string, as a null node's text is empty.
std::string Worksheet::formula(int row, int column) const { return findCell(row, column).child("f").text().get(); }

namespace {
// The type and every child, any formula included, are removed so the new value stands alone; the
// style attribute stays.
void clearValue(pugi::xml_node cell) {
  cell.remove_attribute("t");
  while (cell.first_child()) cell.remove_child(cell.first_child());
}
}  // namespace

void Worksheet::setText(int row, int column, std::string_view text) {
  auto cell = cellForWriting(row, column);
  clearValue(cell);
  // An inline string leaves the shared-strings table as it is.
  cell.append_attribute("t") = "inlineStr";
  auto t = cell.append_child("is").append_child("t");
  // xml:space="preserve" keeps leading and trailing spaces.
  t.append_attribute("xml:space") = "preserve";
  t.text().set(encodeCellText(text).c_str());
}

void Worksheet::setText(std::string_view cell, std::string_view text) {
  auto ref = parseCellOrThrow(cell);
  setText(ref.row, ref.column, text);
}

void Worksheet::setNumber(int row, int column, double value) {
  // NaN and infinities are rejected before any cell is created.
  if (!std::isfinite(value))
    throw Error(Error::Kind::BadCell,
                "无法写入非有限数值：第 " + std::to_string(row) + " 行第 " + std::to_string(column) + " 列");
  auto cell = cellForWriting(row, column);
  clearValue(cell);
  char buffer[32];
  // 32 bytes hold the shortest form of any double, which is at most 24 characters, such as
  // -1.2345678901234567e-308; with no "t", the cell reads as a number.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);  // shortest exact form
  cell.append_child("v").text().set(std::string(buffer, result.ptr).c_str());
}

void Worksheet::setNumber(std::string_view cell, double value) {
  auto ref = parseCellOrThrow(cell);
  setNumber(ref.row, ref.column, value);
}

void Worksheet::setValue(int row, int column, std::string_view text) {
  // Empty text leaves the cell untouched; text accepted by readPlainNumber is stored as a number,
  // anything else as inline text.
  if (text.empty()) return;
  if (auto number = core::readPlainNumber(text))
    setNumber(row, column, *number);
  else
    setText(row, column, text);
}

// A shared formula lives in its first cell only; copying or moving rows would break the link,
// so every cell gets the formula written out in full.
void Worksheet::expandSharedFormulas() {
  struct Master {
    std::string formula;
    CellRef at;
  };
  // The first pass collects each master, the shared formula carrying both ref and text, under its
  // si; the second gives every member the master's formula moved by the member's offset. Example:
  // master B2 with "A2*2" and member B5 gives moveRelative by 3 rows and 0 columns.
  std::map<std::string, Master> masters;
  std::vector<pugi::xml_node> shared;
  for (auto row : sheetData().children("row"))
    for (auto cell : row.children("c")) {
      auto f = cell.child("f");
      if (std::strcmp(f.attribute("t").value(), "shared") != 0) continue;
      shared.push_back(f);
      if (f.attribute("ref") && *f.text().get())
        masters.emplace(f.attribute("si").value(), Master{f.text().get(), cellPosition(cell)});
    }
  // A member whose si has no master keeps its own text but still loses the shared attributes.
  for (auto f : shared) {
    auto master = masters.find(f.attribute("si").value());
    if (master != masters.end()) {
      CellRef here = cellPosition(f.parent());
      f.text().set(
          moveRelative(master->second.formula, here.row - master->second.at.row, here.column - master->second.at.column)
              .c_str());
    }
    // The master loses t, ref and si as well and becomes an ordinary formula.
    f.remove_attribute("t");
    f.remove_attribute("ref");
    f.remove_attribute("si");
  }
}

// Cell and row numbers, the sheet's formulas, its other ranges and the workbook's defined names
// all move with the same at and count; afterwards the row index is stale.
void Worksheet::shiftBelow(int at, int count) {
  for (auto row : sheetData().children("row")) {
    for (auto cell : row.children("c")) {
      CellRef position = cellPosition(cell);
      // Example: at=5, count=3 turns A7 into A10 and leaves A4.
      if (position.row >= at) {
        position.row += count;
        cell.attribute("r").set_value(position.text().c_str());
      }
      if (auto f = cell.child("f")) {
        f.text().set(shiftRows(f.text().get(), name_, true, at, count).c_str());
        // A range in the formula's ref attribute moves with the rows too.
        if (auto ref = f.attribute("ref")) ref.set_value(shiftRows(ref.value(), name_, true, at, count).c_str());
      }
    }
    // Cells are renumbered from their own "r", so the row number can change after them.
    if (rowNumber(row) >= at) row.attribute("r").set_value(rowNumber(row) + count);
  }
  shiftRangeAttributes(document_.document_element(), name_, at, count);
  book_->shiftDefinedNames(name_, position_, at, count);
  rowsValid_ = false;
}

// Inserts `times` copies of rows first..last at row `at`, moving rows from `at` down by
// block*times. Example: first=2, last=3, at=5, times=2 gives block 2 and count 4, so old rows 5
// and below move to 9 and below, and copies fill 5 to 8.
void Worksheet::insertCopiedRows(int first, int last, int at, int times) {
  int lastRow = 0;
  for (auto row : sheetData().children("row")) lastRow = rowNumber(row);
  const int block = last - first + 1;
  // Both the last existing row and the last inserted row must stay within kMaxRow; the products
  // use long long so block*times cannot overflow int.
  if (first < 1 || last < first || last > kMaxRow || at < 1 || at > kMaxRow || times < 0 ||
      static_cast<long long>(block) * times + lastRow > kMaxRow ||
      static_cast<long long>(block) * times + at - 1 > kMaxRow)
    throw Error(Error::Kind::BadCell, "无法复制插入行：第 " + std::to_string(first) + " 至 " + std::to_string(last) +
                                          " 行插入到第 " + std::to_string(at) + " 行超出工作表范围");
  if (times == 0) return;
  const int count = block * times;
  // This runs before the block is copied, so the copied cells carry full formulas.
  expandSharedFormulas();

  // The block as it is now, before anything moves.
  pugi::xml_document copies;
  // The copies hold the rows as they were before shiftBelow; rows absent from the XML inside the
  // block are simply not copied.
  for (auto row : sheetData().children("row"))
    if (rowNumber(row) >= first && rowNumber(row) <= last) copies.append_copy(row);
  std::vector<std::string> blockMerges;  // as they would lie in the first copy
  auto merges = document_.document_element().child("mergeCells");
  for (auto merge : merges.children("mergeCell")) {
    std::string ref = merge.attribute("ref").value();
    bool inside = true;
    // A merge is copied only if every row it references lies in first..last; rewriteReferences
    // serves here only to read the references, and its result is discarded.
    rewriteReferences(ref, [&](Reference& r) {
      inside = inside && r.row >= first && r.row <= last;
      return true;
    });
    // Stored already moved to the first copy's rows, at - first rows down.
    if (inside) blockMerges.push_back(moveRelative(ref, at - first, 0));
  }

  // After this, rows at..at+count-1 are empty and everything that named rows below `at` has moved.
  shiftBelow(at, count);

  // The copies go where the moved rows left room: before the first row now below the gap.
  pugi::xml_node before;
  for (auto row : sheetData().children("row"))
    if (rowNumber(row) >= at + count) {
      before = row;
      break;
    }
  for (int copyIndex = 0; copyIndex < times; ++copyIndex) {
    const int offset = copyIndex * block;
    for (auto copy : copies.children("row")) {
      int source = rowNumber(copy);
      // Copy number copyIndex of source row s lands at at + copyIndex*block + (s - first).
      int target = at + offset + (source - first);
      // Where the source row stands now: rows at or below `at` moved down by count.
      int sourceNow = source >= at ? source + count : source;
      auto row = before ? sheetData().insert_copy_before(copy, before) : sheetData().append_copy(copy);
      row.attribute("r").set_value(target);
      for (auto cell : row.children("c")) {
        CellRef position = cellPosition(cell);
        position.row = target;
        cell.attribute("r").set_value(position.text().c_str());
        if (auto f = cell.child("f")) {
          // The formula is first shifted like the sheet's own, so references to moved rows follow
          // them, then moved from the source's current row to the target. Example: source row 2,
          // at=5, count=4, target 7: B2 stays through the shift and becomes B7, while B6 becomes
          // B10 and then B15.
          std::string shifted = shiftRows(f.text().get(), name_, true, at, count);
          f.text().set(moveRelative(shifted, target - sourceNow, 0).c_str());
          // The copy's ref was never shifted, so it moves from the source's original row.
          if (auto ref = f.attribute("ref")) ref.set_value(moveRelative(ref.value(), target - source, 0).c_str());
        }
      }
    }
  }
  if (!blockMerges.empty()) {
    // Every copy gets the block's merges: the first as stored, later ones copyIndex*block rows
    // further down.
    for (int copyIndex = 0; copyIndex < times; ++copyIndex)
      for (const auto& ref : blockMerges)
        merges.append_child("mergeCell").append_attribute("ref") =
            (copyIndex == 0 ? ref : moveRelative(ref, copyIndex * block, 0)).c_str();
    // count is recounted from the elements, so it includes the merges that were already there.
    int total = 0;
    for ([[maybe_unused]] auto merge : merges.children("mergeCell")) ++total;
    if (!merges.attribute("count")) merges.append_attribute("count");
    merges.attribute("count").set_value(total);
  }
  rowsValid_ = false;
}

// Each row's spans becomes its first:last cell column, and the dimension becomes the bounding box
// of all cells; rows without cells lose spans and are not counted.
void Worksheet::finish() {
  int minRow = 0, maxRow = 0, minColumn = 0, maxColumn = 0;
  for (auto row : sheetData().children("row")) {
    int rowMin = 0, rowMax = 0;
    for (auto cell : row.children("c")) {
      int c = cellPosition(cell).column;
      if (!rowMin || c < rowMin) rowMin = c;
      if (c > rowMax) rowMax = c;
    }
    if (auto spans = row.attribute("spans")) {
      if (rowMin)
        spans.set_value((std::to_string(rowMin) + ":" + std::to_string(rowMax)).c_str());
      else
        row.remove_attribute(spans);
    }
    if (!rowMin) continue;
    int r = rowNumber(row);
    if (!minRow || r < minRow) minRow = r;
    maxRow = std::max(maxRow, r);
    if (!minColumn || rowMin < minColumn) minColumn = rowMin;
    maxColumn = std::max(maxColumn, rowMax);
  }
  auto dimension = document_.document_element().child("dimension");
  // A sheet without a dimension element is not given one.
  if (!dimension) return;
  // With no cells the ref is "A1"; a single cell gives one reference such as "C3", otherwise a
  // range such as "B2:F40".
  std::string ref = "A1";
  if (minRow) {
    ref = CellRef{minRow, minColumn}.text();
    if (maxRow != minRow || maxColumn != minColumn) ref += ":" + CellRef{maxRow, maxColumn}.text();
  }
  dimension.attribute("ref").set_value(ref.c_str());
}

}  // namespace sheet
