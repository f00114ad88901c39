/*
 * Reads fields by position or by name; a missing row or column throws db::Error that names it
 * one-based.
 */
#include "db/Recordset.h"

#include <strings.h>

#include "core/Numeric.h"
#include "db/Error.h"

namespace db {

size_t Recordset::columnIndex(std::string_view name) const {
  for (size_t i = 0; i < columns_.size(); ++i) {
    const auto& c = columns_[i];
    // Only ASCII letters ignore case, so other bytes, such as those of Chinese names, must match
    // exactly; the first matching column wins.
    if (c.size() == name.size() && strncasecmp(c.data(), name.data(), c.size()) == 0) return i;
  }
  throw Error("结果中没有列“" + std::string(name) + "”");
}

const Field& Recordset::field(size_t row, size_t column) const {
  if (row >= rows_.size()) throw Error("结果中没有第 " + std::to_string(row + 1) + " 行");
  if (column >= columns_.size()) throw Error("结果中没有第 " + std::to_string(column + 1) + " 列");
  return rows_[row][column];
}

double Recordset::number(size_t row, size_t column) const { return core::readNumber(text(row, column)); }

const Row& Recordset::row(size_t index) const {
  if (index >= rows_.size()) throw Error("结果中没有第 " + std::to_string(index + 1) + " 行");
  return rows_[index];
}

void Recordset::appendRow(Row row) {
  // A short row is padded with NULLs and a long one is cut, so every row has one field per column.
  row.resize(columns_.size());
  rows_.push_back(std::move(row));
}

}  // namespace db
