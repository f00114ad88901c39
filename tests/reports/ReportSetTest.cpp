/*
 * Tests the three grids of a ReportSet: the layout made by initializeAll, the derived cells filled
 * by 表格重算, the blanking done by 去除零功能, and the cell chosen by balanceSheetCurrentCell. Grid1 is
 * the expense list, with its total in row 10. Grid2 is the profit statement, with last year's
 * figures in column 1 and this year's in column 2. Grid3 is the balance sheet: the asset side is
 * columns 0–2 and the liability side columns 3–5, with opening figures in columns 1 and 4 and
 * closing figures in 2 and 5. Each test writes texts into a fresh set, runs one function and reads
 * the texts back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/ReportSet.h"

namespace {

using reports::ReportSet;

enum GridId { G1, G2, G3 };

// One cell's coordinates and text, used both as test input and as expected output.
struct CellText {
  GridId grid;
  int row;
  int column;
  std::string text;
};

core::TextGrid& gridOf(ReportSet& set, GridId id) { return id == G1 ? set.Grid1 : id == G2 ? set.Grid2 : set.Grid3; }

ReportSet freshSet() {
  ReportSet set;
  reports::initializeAll(set);
  return set;
}

// Every derived cell: 合计, the derived 本年数 lines, the derived closing lines and every total.
std::vector<CellText> derivedCells() {
  // Grid1 row 10 is the expense total. derivedCells lists positions only, so the text field is
  // left empty.
  std::vector<CellText> cells{{G1, 10, 1, ""}};
  // Derived rows of the profit statement's this-year column.
  for (int r : {3, 4, 5, 7, 10, 12}) cells.push_back({G2, r, 2, ""});
  // Closing liability rows that are filled from other figures: row 5 from the year's tax, row 10
  // from opening retained plus opening net profit, row 11 from the year's net profit.
  for (int r : {5, 10, 11}) cells.push_back({G3, r, 5, ""});
  // Subtotal rows 7 and 12 and the total row 13 are computed in all four value columns.
  for (int c : {1, 2, 4, 5})
    for (int r : {7, 12, 13}) cells.push_back({G3, r, c, ""});
  return cells;
}

TEST(ReportLayout, LabelsHeadersAndEditableCells) {
  ReportSet set;
  // Pre-sizing the grid and filling it shows that initializeAll sets the size again and clears old
  // texts.
  set.Grid1.resize(2, 2);
  set.Grid1.setText(1, 1, "old");
  reports::initializeAll(set);

  const std::vector<std::string> expenses{"项目名称",     "管理费",      "广告费",   "维修费", "租金", "转产费",
                                          "市场准入开拓", "ISO资格认证", "产品研发", "其他",   "合计"};
  ASSERT_EQ(set.Grid1.rows(), 11);
  ASSERT_EQ(set.Grid1.columns(), 2);
  for (int r = 0; r < 11; ++r) EXPECT_EQ(set.Grid1.text(r, 0), expenses[r]);
  EXPECT_EQ(set.Grid1.text(0, 1), "金额");
  EXPECT_EQ(set.Grid1.text(1, 1), "");
  EXPECT_EQ(set.Grid1.columnWidths, (std::vector<int>{4000, 2000}));
  EXPECT_EQ(set.Grid1.fixedColumns, 1);

  const std::vector<std::string> profit{"项目名称",
                                        "销售收入",
                                        "直接成本",
                                        "毛利",
                                        "综合费用",
                                        "折旧前利润",
                                        "折旧",
                                        "支付利息前利润",
                                        "财务支出(+)/收入(-)",
                                        "其他收入(+)/支出(-)",
                                        "税前利润",
                                        "所得税",
                                        "净利润"};
  ASSERT_EQ(set.Grid2.rows(), 13);
  ASSERT_EQ(set.Grid2.columns(), 3);
  for (int r = 0; r < 13; ++r) EXPECT_EQ(set.Grid2.text(r, 0), profit[r]);
  EXPECT_EQ(set.Grid2.text(0, 1), "上年数");
  EXPECT_EQ(set.Grid2.text(0, 2), "本年数");
  EXPECT_EQ(set.Grid2.fixedColumns, 2);

  const std::vector<std::pair<std::string, std::string>> balance{{"资产", "负债和所有者权益"},
                                                                 {"流动资产：", "负债："},
                                                                 {"   现金", "   长期借款"},
                                                                 {"   应收款", "   短期借款"},
                                                                 {"   在制品", "   应付账款"},
                                                                 {"   成品", "   应交税费"},
                                                                 {"   原料", "   一年到期长债"},
                                                                 {"   流动资产合计", "   负债合计"},
                                                                 {"固定资产：", "所有者权益："},
                                                                 {"  土地和建筑", "   股东资本"},
                                                                 {"  机器与设备", "   利润留存"},
                                                                 {"  在建工程", "   年度净利"},
                                                                 {"  固定资产合计", "   所有者权益合计"},
                                                                 {"资产合计", "负债和权益合计"}};
  ASSERT_EQ(set.Grid3.rows(), 14);
  ASSERT_EQ(set.Grid3.columns(), 6);
  for (int r = 0; r < 14; ++r) {
    EXPECT_EQ(set.Grid3.text(r, 0), balance[r].first) << r;
    EXPECT_EQ(set.Grid3.text(r, 3), balance[r].second) << r;
  }
  const std::vector<std::string> headers{"资产", "期初数", "期末数", "负债和所有者权益", "期初数", "期末数"};
  for (int c = 0; c < 6; ++c) EXPECT_EQ(set.Grid3.text(0, c), headers[c]);

  // Only the worked-on value columns take typing; the balance sheet's section rows do not.
  for (int r = 1; r < 11; ++r) EXPECT_TRUE(set.Grid1.cell(r, 1).editable && !set.Grid1.cell(r, 0).editable);
  for (int r = 1; r < 13; ++r) EXPECT_TRUE(set.Grid2.cell(r, 2).editable && !set.Grid2.cell(r, 1).editable);
  // Only closing columns 2 and 5 take typing, and never in section rows 1 and 8. Total rows stay
  // editable even though recalculation overwrites them.
  for (int r = 1; r < 14; ++r)
    for (int c = 0; c < 6; ++c)
      EXPECT_EQ(set.Grid3.cell(r, c).editable, (c == 2 || c == 5) && r != 1 && r != 8) << r << "," << c;
}

TEST(ReportRecalculation, EmptySetComputesZeroInEveryDerivedCellOnly) {
  auto set = freshSet();
  // With every input empty, each derived cell reads "0", while entered cells are not turned into
  // "0".
  reports::表格重算(set);
  for (const auto& d : derivedCells())
    EXPECT_EQ(gridOf(set, d.grid).text(d.row, d.column), "0") << d.row << "," << d.column;
  // Entered and loaded-only cells and the section rows stay empty.
  for (int r = 1; r < 10; ++r) EXPECT_EQ(set.Grid1.text(r, 1), "");
  for (int r : {1, 2, 6, 8, 9, 11}) EXPECT_EQ(set.Grid2.text(r, 2), "");
  for (int r = 1; r < 13; ++r) EXPECT_EQ(set.Grid2.text(r, 1), "");
  for (int r : {1, 2, 3, 4, 5, 6, 8, 9, 10, 11}) {
    EXPECT_EQ(set.Grid3.text(r, 1), "");
    EXPECT_EQ(set.Grid3.text(r, 4), "");
  }
  for (int r : {1, 2, 3, 4, 5, 6, 8, 9, 10, 11}) EXPECT_EQ(set.Grid3.text(r, 2), "");
  // Closing liability rows 5, 10 and 11 are derived, so only the other rows stay empty.
  for (int r : {1, 2, 3, 4, 6, 8, 9}) EXPECT_EQ(set.Grid3.text(r, 5), "");
}

TEST(ReportRecalculation, Chain) {
  struct Case {
    std::string name;
    std::vector<CellText> input;
    std::vector<CellText> expected;
  };
  // Case 1: closing retained profit is 10 + 4 = 14, ignoring the typed 999. Closing owners' equity
  // is 0 + 14 + 50 = 64. Case 2: 20 − 5 + (−2) = 13.
  const Case cases[] = {
      {"retained profit is opening retained plus opening net profit, whatever this year's profit",
       {{G3, 10, 4, "10"}, {G3, 11, 4, "4"}, {G2, 1, 2, "50"}, {G3, 10, 5, "999"}},
       {{G3, 10, 5, "14"}, {G3, 11, 5, "50"}, {G3, 12, 4, "14"}, {G3, 12, 5, "64"}}},
      {"profit before tax subtracts finance and adds other income",
       {{G2, 1, 2, "20"}, {G2, 8, 2, "5"}, {G2, 9, 2, "-2"}},
       {{G2, 3, 2, "20"}, {G2, 5, 2, "20"}, {G2, 7, 2, "20"}, {G2, 10, 2, "13"}, {G2, 12, 2, "13"}}},
      {"a cell is read by its leading number",
       {{G1, 1, 1, "15abc"}, {G1, 2, 1, "abc"}, {G1, 3, 1, " 2.5x"}, {G3, 2, 2, "12元"}, {G3, 9, 2, "-1.5"}},
       {{G1, 10, 1, "17.5"},
        {G1, 1, 1, "15abc"},
        {G2, 4, 2, "17.5"},
        {G2, 12, 2, "-17.5"},
        {G3, 7, 2, "12"},
        {G3, 12, 2, "-1.5"},
        {G3, 13, 2, "10.5"}}},
      {"the whole chain, totals of all four columns",
       {{G1, 1, 1, "4"},  {G1, 2, 1, "6"},  {G1, 3, 1, "1"},  {G1, 9, 1, "2"},  {G2, 1, 2, "60"}, {G2, 2, 2, "20"},
        {G2, 6, 2, "3"},  {G2, 8, 2, "4"},  {G2, 9, 2, "1"},  {G2, 11, 2, "5"}, {G3, 2, 2, "30"}, {G3, 3, 2, "10"},
        {G3, 6, 2, "2"},  {G3, 9, 2, "40"}, {G3, 11, 2, "1"}, {G3, 2, 5, "20"}, {G3, 6, 5, "3"},  {G3, 9, 5, "50"},
        {G3, 2, 1, "25"}, {G3, 10, 1, "7"}, {G3, 5, 4, "2"},  {G3, 9, 4, "50"}, {G3, 10, 4, "6"}, {G3, 11, 4, "-1"}},
       {{G1, 10, 1, "13"}, {G2, 3, 2, "40"}, {G2, 4, 2, "13"},  {G2, 5, 2, "27"},  {G2, 7, 2, "24"}, {G2, 10, 2, "21"},
        {G2, 12, 2, "16"}, {G3, 5, 5, "5"},  {G3, 10, 5, "5"},  {G3, 11, 5, "16"}, {G3, 7, 2, "42"}, {G3, 12, 2, "41"},
        {G3, 13, 2, "83"}, {G3, 7, 5, "28"}, {G3, 12, 5, "71"}, {G3, 13, 5, "99"}, {G3, 7, 1, "25"}, {G3, 12, 1, "7"},
        {G3, 13, 1, "32"}, {G3, 7, 4, "2"},  {G3, 12, 4, "55"}, {G3, 13, 4, "57"}}},
      {"totals are recomputed over typed-in totals; decimals are written plainly",
       {{G3, 7, 2, "100"}, {G3, 13, 5, "100.0"}, {G3, 2, 2, "0.1"}, {G3, 3, 2, "0.2"}, {G1, 4, 1, "1.50"}},
       {{G3, 7, 2, "0.3"}, {G3, 13, 2, "0.3"}, {G3, 13, 5, "-1.5"}, {G1, 10, 1, "1.5"}}},
      {"section rows are never written",
       {{G3, 1, 2, "x"}, {G3, 8, 5, "0"}, {G3, 1, 4, "7"}},
       {{G3, 1, 2, "x"}, {G3, 8, 5, "0"}, {G3, 1, 4, "7"}, {G3, 7, 4, "0"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto set = freshSet();
    for (const auto& in : c.input) gridOf(set, in.grid).setText(in.row, in.column, in.text);
    reports::表格重算(set);
    for (const auto& e : c.expected)
      EXPECT_EQ(gridOf(set, e.grid).text(e.row, e.column), e.text)
          << "grid " << e.grid + 1 << " " << e.row << "," << e.column;
  }
}

TEST(ReportZeroRemoval, BlanksExactlyZeroInSectionRowsOnly) {
  struct Case {
    std::string text;
    std::string afterInSectionRow;
  };
  // Only the exact text "0" is blanked. "0.0", "00" and zero with blanks are kept.
  const Case cases[] = {{"0", ""}, {"0.0", "0.0"}, {"00", "00"}, {" 0", " 0"}, {"0 ", "0 "}, {"", ""}, {"5", "5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE("'" + c.text + "'");
    auto set = freshSet();
    for (int r = 1; r < 14; ++r)
      for (int col : {1, 2, 4, 5}) set.Grid3.setText(r, col, c.text);
    set.Grid1.setText(1, 1, c.text);
    set.Grid2.setText(1, 2, c.text);
    // Only Grid3 rows 1 and 8 change. Grid1 and Grid2 keep the "0" as it is.
    reports::去除零功能(set);
    for (int r = 1; r < 14; ++r)
      for (int col : {1, 2, 4, 5})
        EXPECT_EQ(set.Grid3.text(r, col), r == 1 || r == 8 ? c.afterInSectionRow : c.text) << r << "," << col;
    EXPECT_EQ(set.Grid1.text(1, 1), c.text);
    EXPECT_EQ(set.Grid2.text(1, 2), c.text);
  }
}

TEST(BalanceSheetCurrentCell, RestsOnAClosingValueCell) {
  struct Case {
    int row, column;
    reports::CellPosition expected;
  };
  // Any column of the asset side goes to column 2 and any column of the liability side to column
  // 5. Section rows 1 and 8 move down one row, for example (8,4) to (9,5).
  const Case cases[] = {{2, 2, {2, 2}}, {1, 2, {2, 2}}, {8, 5, {9, 5}}, {3, 0, {3, 2}}, {3, 1, {3, 2}},
                        {9, 3, {9, 5}}, {9, 4, {9, 5}}, {1, 0, {2, 2}}, {8, 4, {9, 5}}, {13, 5, {13, 5}}};
  for (const auto& c : cases)
    EXPECT_EQ(reports::balanceSheetCurrentCell(c.row, c.column), c.expected) << c.row << "," << c.column;
}

}  // namespace
