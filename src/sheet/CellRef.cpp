/*
 * Converts between column numbers and letters (base 26 with no zero digit) and parses cell
 * positions with optional $ signs into CellRef.
 */
#include "sheet/CellRef.h"

namespace sheet {

namespace {
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::string columnLetters(int column) {
  std::string letters;
  while (column > 0) {
    // Subtracting 1 maps 1..26 to A..Z. For 28, digit 1 gives B and the column becomes 1; digit 0
    // then gives A, so the result is "AB".
    int digit = (column - 1) % 26;
    letters.insert(letters.begin(), static_cast<char>('A' + digit));
    column = (column - 1) / 26;
  }
  return letters;
}

std::optional<int> columnNumber(std::string_view letters) {
  // More than three letters is already past XFD, and the limit also keeps the sum from
  // overflowing.
  if (letters.empty() || letters.size() > 3) return std::nullopt;
  int column = 0;
  for (char c : letters) {
    if (!isLetter(c)) return std::nullopt;
    // Clearing bit 0x20 upper-cases the letter; "xfd" sums to 24*676 + 6*26 + 4 = 16384.
    column = column * 26 + (static_cast<char>(c & ~0x20) - 'A' + 1);
  }
  if (column > kMaxColumn) return std::nullopt;
  return column;
}

std::optional<CellRef> CellRef::parse(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && text[i] == '$') ++i;
  size_t lettersStart = i;
  while (i < text.size() && isLetter(text[i])) ++i;
  auto column = columnNumber(text.substr(lettersStart, i - lettersStart));
  if (!column) return std::nullopt;
  if (i < text.size() && text[i] == '$') ++i;
  size_t digitsStart = i;
  long row = 0;
  while (i < text.size() && isDigit(text[i]) && row <= kMaxRow) row = row * 10 + (text[i++] - '0');
  if (i == digitsStart || i != text.size() || row < 1 || row > kMaxRow) return std::nullopt;
  return CellRef{static_cast<int>(row), *column};
}

std::string CellRef::text() const { return columnLetters(column) + std::to_string(row); }

}  // namespace sheet
