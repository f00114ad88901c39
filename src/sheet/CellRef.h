#pragma once
// Cell positions: "B7" and $-marked forms to row and column numbers (both from 1) and back.
#include <optional>
#include <string>
#include <string_view>

namespace sheet {

// The largest row and column of a worksheet (1048576, XFD).
inline constexpr int kMaxRow = 1048576;
inline constexpr int kMaxColumn = 16384;

struct CellRef {
  int row = 1;
  int column = 1;

  // "A1", "$A$1", "xfd1048576"; nothing for anything else (missing parts, out of range).
  static std::optional<CellRef> parse(std::string_view text);
  // The plain form without $ signs ("B7").
  std::string text() const;

  friend bool operator==(const CellRef&, const CellRef&) = default;
};

// Column letters of a column number: 1 -> "A", 27 -> "AA".
std::string columnLetters(int column);
// Column number of letters ("AA" -> 27); nothing for empty, non-letters or beyond XFD.
std::optional<int> columnNumber(std::string_view letters);

}  // namespace sheet
