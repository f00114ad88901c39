#pragma once
// Rewriting the cell references inside formulas and range lists ("A1:B7 D3"), as rows are
// inserted above them or a formula is copied to another row.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sheet {

// One reference as it stands in a formula: a cell ("$B7") or one end of a whole-row range
// ("5" in "5:7", column 0). `sheet` is the sheet named in front of it ("订单" in '订单'!A1),
// or nothing when the formula's own sheet is meant.
struct Reference {
  std::optional<std::string> sheet;
  int row = 0;
  int column = 0;
  bool rowAbsolute = false;
  bool columnAbsolute = false;
};

// Calls `change` for every reference outside string literals and writes back what it made of
// it; a `change` that returns false turns the reference into #REF!. Function names, defined
// names, numbers and whole-column ranges ("A:C") are left alone.
std::string rewriteReferences(std::string_view formula, const std::function<bool(Reference&)>& change);

// Rows inserted: `count` rows at row `at` of the sheet `sheet`. References to that sheet at or
// below `at` move down by `count`; unprefixed references count as that sheet when
// `unprefixedIsSheet` (a formula on the sheet itself, a range list), not otherwise (a defined
// name always names its sheet).
std::string shiftRows(std::string_view formula, std::string_view sheet, bool unprefixedIsSheet, int at, int count);

// A formula copied `rows` down and `columns` right: its relative parts move, absolute parts stay.
std::string moveRelative(std::string_view formula, int rows, int columns);

// Sheet names compare without letter case, as the spreadsheet does.
bool sameSheetName(std::string_view a, std::string_view b);

}  // namespace sheet
