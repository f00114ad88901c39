#pragma once
// A grid of text cells with the look of each cell: the plain model behind every grid window, so
// that computations on grid cells run and are tested without a display.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace core {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

enum class Align { Default, Left, Center, Right };

struct Cell {
  std::string text;
  std::optional<Rgb> foreground;
  std::optional<Rgb> background;
  bool bold = false;
  Align align = Align::Default;
  bool editable = false;
  int rowSpan = 1;
  int columnSpan = 1;
};

class TextGrid {
 public:
  TextGrid() = default;
  TextGrid(int rows, int columns) { resize(rows, columns); }

  // Resizing keeps the cells that stay inside the grid.
  void resize(int rows, int columns);
  void clear();  // every cell empty and plain, sizes kept
  int rows() const { return rows_; }
  int columns() const { return columns_; }

  Cell& cell(int row, int column);
  const Cell& cell(int row, int column) const;
  const std::string& text(int row, int column) const { return cell(row, column).text; }
  void setText(int row, int column, std::string text) { cell(row, column).text = std::move(text); }
  // The cell's text read as a number (empty or non-numeric text is 0).
  double number(int row, int column) const;
  // Writes a computed number in its plain decimal form.
  void setNumber(int row, int column, double value);

  int fixedRows = 0;
  int fixedColumns = 0;
  // Sizes in twips; 0 leaves the widget's default.
  std::vector<int> columnWidths;
  std::vector<int> rowHeights;

 private:
  int rows_ = 0;
  int columns_ = 0;
  std::vector<Cell> cells_;
};

}  // namespace core
