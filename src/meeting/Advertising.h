#pragma once
// Advertising entry: one company's bids of the current year, a market per row and a product per
// column, checked and submitted together with the company's submission stamp.
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/TextGrid.h"
#include "db/Connection.h"

namespace meeting {

inline constexpr int kAdvertisingRows = 6;     // header row + five markets
inline constexpr int kAdvertisingColumns = 5;  // market + P1..P4

inline constexpr const char* kNotANumber = "输入的广告费必须是数字";
inline constexpr const char* kNegativeAmount = "输入的广告费必须大于零";
inline constexpr const char* kAdvertisingSubmitted = "提交完毕据";

// Clears the grid and lays it out: headers, the five market names, look, editable amount cells.
void 广告表初始化(core::TextGrid& grid);

// The company's amounts of a year as stored: per market (本地 .. 国际) the four products' texts of
// its first row, all empty for a market without a row.
using StoredAmounts = std::array<std::array<std::string, 4>, 5>;

// Loads the company's amounts of the year into the laid-out grid and returns them as stored. Each
// stored row goes to the row of its market, so a market without a row keeps its label and empty
// cells instead of shifting the following markets up. A stored "0" shows as an empty cell.
StoredAmounts 数据分布(db::Connection& connection, core::TextGrid& grid, const std::string& company,
                       const std::string& year);

// A company's program changed amounts after the grid was loaded: nothing was written. Each change
// names the market, the product, the amount loaded and the amount stored now.
struct AdvertisingChanged : std::runtime_error {
  struct Change {
    std::string market, product, loaded, stored;
  };
  AdvertisingChanged(std::vector<Change> list, StoredAmounts now);
  std::vector<Change> changes;
  StoredAmounts stored;
};

// The question after such a change, naming each changed amount: "U5的广告费在载入后已被其他程序修改：
// 区域 P1 由 空 改为 5 …".
std::string changedElsewhereQuestion(const std::string& company, const AdvertisingChanged& changed);

// Shows the amounts another program wrote in the grid, the teacher's other cells kept.
void takeChangedAmounts(core::TextGrid& grid, const AdvertisingChanged& changed);

// Refuses (core::Refusal with the exact message) the first amount cell, row by row and within a
// row column by column, that is not empty and not a number, or that is negative.
void checkAmounts(const core::TextGrid& grid);

// Checks the amounts, then writes the five markets' amounts as they stand and stamps the
// submission, all in one transaction. The stamp is one above the largest stamp of any company (2
// for the first submission of a contest), computed and written by a single statement, so a
// company's program stamping at the same moment never gets the same number. With `loaded` (what
// 数据分布 returned), the stored amounts are compared with it first, inside the transaction: when
// another program changed them, AdvertisingChanged is thrown and nothing is written. Returns the
// stamp written (0 when the company has no flag row). Throws core::Refusal before writing anything,
// or db::Error, after which nothing is changed.
double submitAdvertising(db::Connection& connection, const core::TextGrid& grid, const std::string& company,
                         const std::string& year, const StoredAmounts* loaded = nullptr);

}  // namespace meeting
