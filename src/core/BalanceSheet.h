#pragma once
// The balance sheet as the opening sheet, every year's report and what reads the stored sheets
// share it: a grid of 14 rows, the asset side in columns 0 to 2 and the liability and equity side
// in columns 3 to 5 (label, then the values).
#include <array>

#include "core/TextGrid.h"

namespace core {

// The labels, the same on the opening sheet and on every year's report: the asset side (column 0)
// and the liability and equity side (column 3), rows 0 to 13 with the side's header in row 0,
// leading blanks included.
inline constexpr int kBalanceSheetRows = 14;

inline constexpr const char* kAssetLabels[kBalanceSheetRows] = {
    "资产",         "流动资产：", "   现金",         "   应收款",  "   在制品",
    "   成品",      "   原料",    "   流动资产合计", "固定资产：", "  土地和建筑",
    "  机器与设备", "  在建工程", "  固定资产合计",  "资产合计"};
inline constexpr const char* kLiabilityLabels[kBalanceSheetRows] = {
    "负债和所有者权益", "负债：",          "   长期借款",       "   短期借款",   "   应付账款",
    "   应交税费",      "   一年到期长债", "   负债合计",       "所有者权益：",  "   股东资本",
    "   利润留存",      "   年度净利",     "   所有者权益合计", "负债和权益合计"};

// The rows of the eight stored lines of each side, in the order of the table's columns (3 to 10
// for the assets, 11 to 18 for liabilities and equity).
inline constexpr std::array<int, 8> kStoredBalanceRows{2, 3, 4, 5, 6, 9, 10, 11};
// The section rows 流动资产： / 负债： and 固定资产： / 所有者权益：, grey on both sheets.
inline constexpr int kSectionRows[] = {1, 8};
inline constexpr Rgb kSectionGrey{128, 128, 128};

// The sums of one value column: row 7 the sum of rows 2 to 6, row 12 of rows 9 to 11, and the
// grand total in row 13 the sum of rows 7 and 12.
void balanceSheetTotals(TextGrid& grid, int column);

// Owners' equity is the sum of the last three lines of the liability side, stored in these
// columns of T资产负债表.
inline constexpr const char* kEquityColumns = "股东资本,利润留存,年度净利";
inline double ownersEquity(double capital, double retainedProfit, double netProfit) {
  return capital + retainedProfit + netProfit;
}

}  // namespace core
