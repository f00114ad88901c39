#pragma once
// The market forecast of one market as the forecast panel shows it: a quantity grid (Grid11) and
// a price grid (Grid21) with one row per year and one column per product, the values of its two
// charts, saving the grids back and exporting all five markets to the workbook template.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "core/TextGrid.h"
#include "db/Connection.h"

namespace orders {

// The price as the grid shows it: a number with one decimal, halves away from zero on the
// decimal value (5.25 shows 5.3); empty or non-numeric text stays as it is.
std::string formatPrice(const std::string& stored);

// Clears the grid and lays it out: years + 1 rows, 5 columns, one fixed row and column, "P1" to
// "P4" across row 0, "1年", "2年", ... down column 0, the other cells editable.
void 数量表格初始化(core::TextGrid& grid, int years);
void 价格表格初始化(core::TextGrid& grid, int years);

// Fills both grids from 市场预测 for the market letter: 产量 as stored, 单价 formatted.
// Cells without a row stay empty. Throws db::Error.
void 显示数据表(db::Connection& connection, const std::string& letter, int years, core::TextGrid& quantities,
                core::TextGrid& prices);

// What the two charts draw, as plain values.
struct ForecastChart {
  int years = 0;
  // quantity[year - 1][product - 1]: the bar of that year in the product's group.
  std::vector<std::array<double, 4>> quantity;
  // price[product - 1][year - 1]: the point of that year on the product's line.
  std::array<std::vector<double>, 4> price;
  // Which products' lines follow the forecast (the colour boxes); a cleared one is flat at 0.
  std::array<bool, 4> shown{true, true, true, true};

  explicit ForecastChart(int yearCount = 0);
  // An edited cell of Grid11 / Grid21 (grid row = year, grid column = product) moves its bar or
  // point to the cell's numeric value. A cleared product's line stays at 0.
  void quantityEdited(const core::TextGrid& quantities, int row, int column);
  void priceEdited(const core::TextGrid& prices, int row, int column);
};

// The chart values of a market from 市场预测: a year without a row keeps 0. Throws db::Error.
ForecastChart loadForecastChart(db::Connection& connection, const std::string& letter, int years,
                                const std::array<bool, 4>& shown);
// The price lines again (a colour box changed), the bars kept.
void reloadPriceLines(db::Connection& connection, const std::string& letter, ForecastChart& chart);

// Writes every cell of the market's grids back to 市场预测 (existing rows only), in one
// transaction with every value quoted. Refused before anything is written (core::Refusal) when a
// quantity cell holds anything but a whole number of 0 or more, or a price cell anything but a
// plain number (blanks around allowed); empty cells are allowed. Throws db::Error, and then
// nothing is changed.
void saveForecast(db::Connection& connection, const std::string& letter, int years, const core::TextGrid& quantities,
                  const core::TextGrid& prices);

// The workbook template the export fills, in the program folder.
inline constexpr const char* kForecastTemplate = "市场预测.xlsx";
inline constexpr const char* kForecastExported = "市场预测数据导出完毕";
// The first row of each market's block in the template, in market order.
inline constexpr std::array<int, 5> kForecastBlockRows{4, 17, 30, 43, 56};

// Writes the forecast of all five markets, as stored in the database, into a copy of the template
// saved as `target`: per market the quantities at (base + year, 11 + product) and the prices at
// (base + product, 17 + year). Numbers are written as numbers, other texts as text. Throws
// sheet::Error (missing template, unwritable target) or db::Error; the target is only ever
// replaced whole, by rename, so a failure leaves no half-written file under its name.
void exportForecast(db::Connection& connection, int years, const std::filesystem::path& templateFile,
                    const std::filesystem::path& target);

}  // namespace orders
