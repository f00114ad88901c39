/*
 * Rewrites the cell references in a formula's text through a callback from the caller, leaving
 * strings, function names, numbers and bracketed parts as they were. Rewriter walks the text once,
 * tracking the sheet prefix that applies to the next reference and whether that prefix follows an
 * external-book bracket. Each cell or whole-row reference is parsed, handed to the callback with
 * that sheet and written back, or written as "#REF!" when refused or out of range. shiftRows and
 * moveRelative are the two callbacks built on it.
 */
#include "sheet/References.h"

#include "sheet/CellRef.h"

namespace sheet {

namespace {

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Characters that continue a name or reference token (bytes beyond ASCII: Chinese sheet names).
bool isNameChar(char c) {
  return isLetter(c) || isDigit(c) || c == '_' || c == '.' || c == '$' || c == '\\' ||
         (static_cast<unsigned char>(c) >= 0x80);
}

// "$B$7" / "b7": a cell reference token.
std::optional<Reference> parseCell(std::string_view token) {
  Reference ref;
  size_t i = 0;
  // Each $ sets its own flag, so "$B7" is column-absolute only.
  if (i < token.size() && token[i] == '$') ref.columnAbsolute = true, ++i;
  size_t start = i;
  while (i < token.size() && isLetter(token[i])) ++i;
  auto column = columnNumber(token.substr(start, i - start));
  if (!column) return std::nullopt;
  if (i < token.size() && token[i] == '$') ref.rowAbsolute = true, ++i;
  start = i;
  long row = 0;
  while (i < token.size() && isDigit(token[i]) && row <= kMaxRow) row = row * 10 + (token[i++] - '0');
  if (i == start || i != token.size() || row < 1 || row > kMaxRow) return std::nullopt;
  ref.column = *column;
  ref.row = static_cast<int>(row);
  return ref;
}

// "$5" / "5": one end of a whole-row range.
std::optional<Reference> parseRow(std::string_view token) {
  Reference ref;
  size_t i = 0;
  if (i < token.size() && token[i] == '$') ref.rowAbsolute = true, ++i;
  // More than seven digits is longer than kMaxRow and is refused before the sum could overflow.
  if (i == token.size() || token.size() - i > 7) return std::nullopt;
  long row = 0;
  for (; i < token.size(); ++i) {
    if (!isDigit(token[i])) return std::nullopt;
    row = row * 10 + (token[i] - '0');
  }
  if (row < 1 || row > kMaxRow) return std::nullopt;
  ref.row = static_cast<int>(row);
  return ref;
}

std::string formatReference(const Reference& ref) {
  std::string text;
  // Column 0 marks a whole-row end, which is written as the row alone, such as "$5".
  if (ref.column > 0) {
    if (ref.columnAbsolute) text += '$';
    text += columnLetters(ref.column);
  }
  if (ref.rowAbsolute) text += '$';
  return text + std::to_string(ref.row);
}

bool valid(const Reference& ref) {
  return ref.row >= 1 && ref.row <= kMaxRow && (ref.column == 0 || (ref.column >= 1 && ref.column <= kMaxColumn));
}

class Rewriter {
 public:
  Rewriter(std::string_view text, const std::function<bool(Reference&)>& change) : in_(text), change_(change) {}

  std::string run() {
    while (i_ < in_.size()) {
      char c = in_[i_];
      // A sheet right after "[1]" belongs to another workbook and never matches ours.
      external_ = afterBracket_;
      afterBracket_ = false;
      if (c == '"') {
        copyQuoted('"');
        // A string literal ends any pending sheet prefix, so no reference after it inherits one.
        sheet_.reset();
      } else if (c == '\'') {
        // A quoted sheet name: 'My sheet'!A1 ('' stands for one quote).
        size_t start = i_;
        copyQuoted('\'');
        if (i_ < in_.size() && in_[i_] == '!') {
          std::string name;
          // k runs over the name between the quotes, and a doubled quote is kept once by skipping
          // its second character.
          for (size_t k = start + 1; k + 1 < i_; ++k) {
            name += in_[k];
            if (in_[k] == '\'') ++k;
          }
          // External sheets get a "[]" prefix, so their names never equal a sheet of this
          // workbook.
          sheet_ = external_ ? "[]" + name : name;
          out_ += in_[i_++];
          continue;
        }
      } else if (c == '[') {
        copyBracketed();
        afterBracket_ = true;
      } else if (isDigit(c) || isNameChar(c)) {
        token();
        continue;
      } else {
        out_ += c;
        ++i_;
        // Operators and spaces end a sheet prefix; ":" keeps it for the second end of a range.
        if (c != ':') sheet_.reset();
      }
    }
    return out_;
  }

 private:
  void copyQuoted(char quote) {
    out_ += in_[i_++];
    while (i_ < in_.size()) {
      char c = in_[i_++];
      out_ += c;
      if (c == quote) {
        if (i_ < in_.size() && in_[i_] == quote) {
          out_ += in_[i_++];
          continue;
        }
        return;
      }
    }
  }

  // External books and table columns ("[1]Sheet1!A1", "Table1[[#This Row],[Qty]]") pass as they are.
  void copyBracketed() {
    int depth = 0;
    while (i_ < in_.size()) {
      char c = in_[i_++];
      out_ += c;
      if (c == '[') ++depth;
      if (c == ']' && --depth == 0) return;
    }
  }

  void token() {
    size_t start = i_;
    if (isDigit(in_[i_])) {
      // A number (1.5E+3) unless it is the first end of a whole-row range.
      while (i_ < in_.size() && (isDigit(in_[i_]) || in_[i_] == '.')) ++i_;
      if (i_ < in_.size() && (in_[i_] == 'E' || in_[i_] == 'e')) {
        size_t k = i_ + 1;
        if (k < in_.size() && (in_[k] == '+' || in_[k] == '-')) ++k;
        if (k < in_.size() && isDigit(in_[k])) {
          while (k < in_.size() && isDigit(in_[k])) ++k;
          i_ = k;
        }
      }
    } else {
      while (i_ < in_.size() && isNameChar(in_[i_])) ++i_;
    }
    std::string_view text = in_.substr(start, i_ - start);
    char next = i_ < in_.size() ? in_[i_] : '\0';
    if (next == '!') {  // an unquoted sheet name
      sheet_ = external_ ? "[]" + std::string(text) : std::string(text);
      out_ += text;
      out_ += in_[i_++];
      return;
    }
    if (next == '(') {  // a function
      out_ += text;
      sheet_.reset();
      return;
    }
    // Letters followed by digits, such as "B7" or "$A$1", become references; names such as "SUM"
    // or "Total" fail parseCell and are copied as they are.
    if (auto ref = parseCell(text)) {
      emit(*ref);
      return;
    }
    // Whole rows: both ends are row numbers ("5:7", "$5:$7").
    if (next == ':') {
      // k scans the second end: "5:7" gives first 5 and second 7, and both are emitted as rows
      // with column 0.
      size_t k = i_ + 1;
      while (k < in_.size() && (isDigit(in_[k]) || in_[k] == '$')) ++k;
      auto first = parseRow(text);
      auto second = parseRow(in_.substr(i_ + 1, k - i_ - 1));
      // The second end must close the token, so "5:7A" is not taken as a row range.
      bool endsThere = k == in_.size() || !isNameChar(in_[k]);
      if (first && second && endsThere) {
        // Both ends are emitted with the sheet that preceded the first end.
        std::optional<std::string> sheet = sheet_;
        emit(*first);
        out_ += ':';
        sheet_ = sheet;
        emit(*second);
        i_ = k;
        return;
      }
    }
    out_ += text;
    if (next != ':') sheet_.reset();
  }

  void emit(Reference ref) {
    ref.sheet = sheet_;
    // The callback may edit the reference; a false return, or a result outside the sheet's limits,
    // writes "#REF!" in its place.
    bool keep = change_(ref) && valid(ref);
    out_ += keep ? formatReference(ref) : "#REF!";
    // The second end of "A1:B2" belongs to the sheet of the first end.
    if (!(i_ < in_.size() && in_[i_] == ':')) sheet_.reset();
  }

  std::string_view in_;
  const std::function<bool(Reference&)>& change_;
  size_t i_ = 0;
  std::string out_;
  std::optional<std::string> sheet_;
  bool afterBracket_ = false;
  bool external_ = false;
};

}  // namespace

std::string rewriteReferences(std::string_view formula, const std::function<bool(Reference&)>& change) {
  return Rewriter(formula, change).run();
}

// Only ASCII letters are compared without regard to case; other bytes, such as those of Chinese
// names, must match exactly.
bool sameSheetName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

std::string shiftRows(std::string_view formula, std::string_view sheet, bool unprefixedIsSheet, int at, int count) {
  return rewriteReferences(formula, [&](Reference& ref) {
    // With unprefixedIsSheet set, a reference without a sheet counts as on the sheet. With at 4
    // and count 2, "A5+B3" becomes "A7+B3"; a negative count that pushes a row below 1 gives
    // "#REF!".
    bool onSheet = ref.sheet ? sameSheetName(*ref.sheet, sheet) : unprefixedIsSheet;
    if (onSheet && ref.row >= at) ref.row += count;
    return true;
  });
}

std::string moveRelative(std::string_view formula, int rows, int columns) {
  return rewriteReferences(formula, [&](Reference& ref) {
    // Only relative parts move: moving "A1+$B$2" by one row and one column gives "B2+$B$2".
    if (!ref.rowAbsolute) ref.row += rows;
    if (ref.column > 0 && !ref.columnAbsolute) ref.column += columns;
    return true;
  });
}

}  // namespace sheet
