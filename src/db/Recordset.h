#pragma once
// The rows of one query, all in memory. A field is text or NULL; NULL is told apart from the
// empty text. Numbers come back in their plain decimal form (47, 47.5, never 47.0).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace db {

using Field = std::optional<std::string>;
using Row = std::vector<Field>;

class Recordset {
 public:
  Recordset() = default;
  explicit Recordset(std::vector<std::string> columns) : columns_(std::move(columns)) {}

  size_t rowCount() const { return rows_.size(); }
  size_t columnCount() const { return columns_.size(); }
  bool empty() const { return rows_.empty(); }
  const std::vector<std::string>& columns() const { return columns_; }

  // Column position of a name (letter case ignored); throws db::Error when there is none.
  size_t columnIndex(std::string_view name) const;

  const Field& field(size_t row, size_t column) const;
  const Field& field(size_t row, std::string_view column) const { return field(row, columnIndex(column)); }
  bool isNull(size_t row, size_t column) const { return !field(row, column).has_value(); }
  // The field's text; NULL reads as the empty text.
  std::string text(size_t row, size_t column) const { return field(row, column).value_or(std::string()); }
  std::string text(size_t row, std::string_view column) const { return text(row, columnIndex(column)); }
  // The field read as a number (empty, NULL or non-numeric text is 0).
  double number(size_t row, size_t column) const;
  double number(size_t row, std::string_view column) const { return number(row, columnIndex(column)); }

  const Row& row(size_t index) const;
  void appendRow(Row row);

 private:
  std::vector<std::string> columns_;
  std::vector<Row> rows_;
};

}  // namespace db
