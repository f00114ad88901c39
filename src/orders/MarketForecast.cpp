/*
 * Backs the market forecast panel. It lays out two year-by-product grids and fills them from 市场预测
 * for one market letter. It keeps the chart values in step with grid edits, checks and writes the
 * grids back in one transaction, and exports every market into the template. productRows is the
 * one reader of 市场预测, shared by the display, the chart loading and, through 显示数据表, the export, so
 * all of them pick the same row per year. Quantities are shown as stored, while prices pass
 * through formatPrice wherever they are shown or charted.
 */
#include "orders/MarketForecast.h"

#include <cmath>
#include <cstdio>

#include "core/Codes.h"
#include "core/Numeric.h"
#include "core/Refusal.h"
#include "db/Quote.h"
#include "sheet/Workbook.h"

namespace orders {

namespace {

// The products are P1 to P4, so every grid has kProducts + 1 columns, with column 0 for the year
// labels.
constexpr int kProducts = 4;

std::string productCode(int p) { return "P" + std::to_string(p); }
std::string yearText(int y) { return std::to_string(y); }

void layOut(core::TextGrid& grid, int years) {
  // Shrinking to nothing first drops the previous contents before the new size is set.
  grid.resize(0, 0);
  grid.resize(years + 1, kProducts + 1);
  grid.fixedRows = 1;
  grid.fixedColumns = 1;
  for (int p = 1; p <= kProducts; ++p) {
    grid.setText(0, p, productCode(p));
    grid.cell(0, p).align = core::Align::Center;
  }
  for (int y = 1; y <= years; ++y) {
    grid.setText(y, 0, yearText(y) + "年");
    grid.cell(y, 0).align = core::Align::Center;
    for (int p = 1; p <= kProducts; ++p) {
      grid.cell(y, p).editable = true;
      grid.cell(y, p).align = core::Align::Right;
    }
  }
}

// What a forecast cell may hold: empty, or a plain number (blanks around allowed) that the order
// generation can use: a quantity whole and not negative, any price. Anything else ("12abc", "1'2",
// 3.7 units) would be stored and refused only when the orders are generated.
bool holdsQuantity(const std::string& text) {
  if (text.empty()) return true;
  auto value = core::readPlainNumber(text);
  // "3" and " 3 " pass, while "3.7" and "-1" fail.
  return value && *value >= 0 && *value == std::floor(*value);
}

// Unlike a quantity, a price may be negative or fractional.
bool holdsPrice(const std::string& text) { return text.empty() || core::readPlainNumber(text).has_value(); }

// The rows of one market and product by year (1 to years): {产量, 单价}, empty where none.
struct YearRow {
  bool found = false;
  std::string quantity;
  std::string price;
};

std::vector<YearRow> productRows(db::Connection& connection, const std::string& letter, int product, int years) {
  std::vector<YearRow> rows(years);
  auto rs = connection.query("select 年度,产量,单价 from 市场预测 where 市场=" + db::quote(letter) +
                             " and 产品=" + db::quote(productCode(product)) + " order by 年度");
  // A row belongs to year y when its 年度 is the text y (trailing blanks ignored, as the database
  // compares texts), the row a save updates.
  for (size_t r = 0; r < rs.rowCount(); ++r) {
    std::string year = rs.text(r, 0);
    // Trailing blanks go, so "2  " matches year 2. An all-blank text becomes empty, since npos + 1
    // wraps to 0.
    year.erase(year.find_last_not_of(' ') + 1);
    for (int y = 1; y <= years; ++y) {
      // The first row found for a year wins and later duplicates are ignored. A 年度 outside 1 to
      // years matches no year and is skipped.
      if (year != yearText(y) || rows[y - 1].found) continue;
      rows[y - 1] = {true, rs.text(r, 1), rs.text(r, 2)};
    }
  }
  return rows;
}

}  // namespace

std::string formatPrice(const std::string& stored) {
  auto value = core::readPlainNumber(stored);
  // Empty or non-numeric text is returned unchanged, so the grid shows exactly what is stored.
  if (!value) return stored;
  // 5.25 gives 5.3. -0.04 rounds to -0.0, which the next line turns into "0.0".
  double rounded = core::roundHalfAwayFromZero(*value, 1);
  if (rounded == 0) rounded = 0;  // no "-0.0"
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.1f", rounded);
  return buffer;
}

void 数量表格初始化(core::TextGrid& grid, int years) { layOut(grid, years); }
void 价格表格初始化(core::TextGrid& grid, int years) { layOut(grid, years); }

void 显示数据表(db::Connection& connection, const std::string& letter, int years, core::TextGrid& quantities,
                core::TextGrid& prices) {
  for (int p = 1; p <= kProducts; ++p) {
    auto rows = productRows(connection, letter, p, years);
    for (int y = 1; y <= years; ++y) {
      // A year without a row leaves its cells as the layout left them, which is empty.
      if (!rows[y - 1].found) continue;
      quantities.setText(y, p, rows[y - 1].quantity);
      prices.setText(y, p, formatPrice(rows[y - 1].price));
    }
  }
}

// quantity is indexed year first, price product first. Each of the four price lines starts as
// yearCount zeros.
ForecastChart::ForecastChart(int yearCount) : years(yearCount), quantity(yearCount, std::array<double, 4>{}) {
  for (auto& line : price) line.assign(yearCount, 0);
}

void ForecastChart::quantityEdited(const core::TextGrid& quantities, int row, int column) {
  // The fixed row and column (index 0) and any cell outside the grid are ignored.
  if (row < 1 || row > years || column < 1 || column > kProducts) return;
  quantity[row - 1][column - 1] = quantities.number(row, column);
}

void ForecastChart::priceEdited(const core::TextGrid& prices, int row, int column) {
  if (row < 1 || row > years || column < 1 || column > kProducts) return;
  if (!shown[column - 1]) return;
  price[column - 1][row - 1] = prices.number(row, column);
}

ForecastChart loadForecastChart(db::Connection& connection, const std::string& letter, int years,
                                const std::array<bool, 4>& shown) {
  ForecastChart chart(years);
  // shown must be set before reloadPriceLines runs, because that function leaves hidden products
  // at 0.
  chart.shown = shown;
  for (int p = 1; p <= kProducts; ++p) {
    auto rows = productRows(connection, letter, p, years);
    // A missing year has empty quantity text, which is read as the 0 the header promises.
    for (int y = 1; y <= years; ++y) chart.quantity[y - 1][p - 1] = core::readNumber(rows[y - 1].quantity);
  }
  reloadPriceLines(connection, letter, chart);
  return chart;
}

void reloadPriceLines(db::Connection& connection, const std::string& letter, ForecastChart& chart) {
  for (int p = 1; p <= kProducts; ++p) {
    auto& line = chart.price[p - 1];
    // Each line is reset to zeros first, so a product cleared since the last call drops its old
    // points.
    line.assign(chart.years, 0);
    if (!chart.shown[p - 1]) continue;
    auto rows = productRows(connection, letter, p, chart.years);
    // The line follows the grid: the price as shown, with one decimal.
    for (int y = 1; y <= chart.years; ++y) line[y - 1] = core::readNumber(formatPrice(rows[y - 1].price));
  }
}

void saveForecast(db::Connection& connection, const std::string& letter, int years, const core::TextGrid& quantities,
                  const core::TextGrid& prices) {
  for (int p = 1; p <= kProducts; ++p)
    for (int y = 1; y <= years; ++y) {
      // Quantity is checked before price, and products and years are checked in loop order. The
      // first bad cell is reported, for example 第2年P3产品的产量“x”不是数字.
      const char* what = nullptr;
      std::string text;
      if (!holdsQuantity(quantities.text(y, p))) {
        what = "产量";
        text = quantities.text(y, p);
      } else if (!holdsPrice(prices.text(y, p))) {
        what = "单价";
        text = prices.text(y, p);
      }
      if (what)
        throw core::Refusal("第" + yearText(y) + "年" + productCode(p) + "产品的" + what + "“" + text +
                            "”不是数字，请修改后再保存");
    }
  // Every cell has passed its check before the transaction opens, so a refusal writes nothing.
  db::Transaction transaction(connection);
  // Only existing rows are updated, and a year and product without a row is not created. An empty
  // cell is stored as empty text.
  for (int p = 1; p <= kProducts; ++p)
    for (int y = 1; y <= years; ++y)
      connection.execute("update 市场预测 set 产量=" + db::quote(quantities.text(y, p)) +
                         ",单价=" + db::quote(prices.text(y, p)) + " where 年度=" + db::quote(yearText(y)) +
                         " and 市场=" + db::quote(letter) + " and 产品=" + db::quote(productCode(p)));
  transaction.commit();
}

void exportForecast(db::Connection& connection, int years, const std::filesystem::path& templateFile,
                    const std::filesystem::path& target) {
  auto book = sheet::Workbook::open(templateFile);
  // Only the first worksheet of the template is filled.
  auto& sheet = book.sheetAt(0);
  for (size_t m = 0; m < core::markets().size(); ++m) {
    const int base = kForecastBlockRows[m];
    core::TextGrid quantities, prices;
    // Fresh grids for each market keep values of the previous market out of this block.
    数量表格初始化(quantities, years);
    价格表格初始化(prices, years);
    显示数据表(connection, core::markets()[m].letter, years, quantities, prices);
    for (int y = 1; y <= years; ++y)
      for (int p = 1; p <= kProducts; ++p) {
        // Quantities run down by year and across by product, while prices are transposed. For base
        // 4, year 2 and product 3, the quantity goes to (6, 14) and the price to (7, 19).
        sheet.setValue(base + y, 11 + p, quantities.text(y, p));
        sheet.setValue(base + p, 17 + y, prices.text(y, p));
      }
  }
  book.save(target);
}

}  // namespace orders
