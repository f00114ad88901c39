/*
 * Checks the opening balance sheet. LayoutBalanceSheetGrid sets its labels, sizes, colours and 16
 * editable cells, and 表格重算 recomputes the totals. OpeningReports is checked through open,
 * extraction from the initialization values, refusal of an unbalanced sheet, saving, and the
 * statements a save runs. The fixture runs setup::runInitialization on a temporary database with a
 * company count, 6 years, a cash amount and the startup flag. reports.open then loads the stored
 * sheet into Grid3.
 */
#include <gtest/gtest.h>

#include "core/Refusal.h"
#include "setup/OpeningReports.h"
#include "setup/SystemInitialization.h"
#include "support/TempDatabase.h"

namespace {

using testing_support::Rows;
using testing_support::rowsOf;

// The totals as shown: (7,1), (12,1), (13,1), (7,4), (12,4), (13,4).
std::vector<std::string> totals(const core::TextGrid& g) {
  // Row 7 is current assets and liabilities, row 12 fixed assets and equity, row 13 the grand
  // totals. Column 1 is the asset side and column 4 the liability side.
  return {g.text(7, 1), g.text(12, 1), g.text(13, 1), g.text(7, 4), g.text(12, 4), g.text(13, 4)};
}

class OpeningReportsTest : public ::testing::Test {
 protected:
  void initialize(int companies, const std::string& cash, bool startup) {
    // The state starts at 16 companies whatever count the initialization is given.
    state.CompanyCount = 16;
    // The arguments are the company count, the years, the cash and the startup flag.
    setup::runInitialization(connection(), state, {std::to_string(companies), "6", cash, startup});
  }
  db::Connection& connection() { return database.connection(); }

  testing_support::TempDatabase database;
  state::ProgramState state;
  setup::OpeningReports reports;
};

// Starts from a smaller grid holding old text, which the layout resizes to 14 × 6 and clears.
TEST(BalanceSheetLayout, LabelsSizesAndLook) {
  core::TextGrid g(3, 3);
  g.setText(1, 1, "old");
  g.cell(2, 2).bold = true;
  setup::LayoutBalanceSheetGrid(g);
  ASSERT_EQ(g.rows(), 14);
  ASSERT_EQ(g.columns(), 6);
  EXPECT_EQ(g.fixedRows, 1);
  EXPECT_EQ(g.fixedColumns, 0);
  // Widths are in twips; the window divides them by 15, so 2500 becomes 166 pixels.
  EXPECT_EQ(g.columnWidths, (std::vector<int>{2500, 1300, 1300, 2500, 1300, 1300}));
  EXPECT_EQ(g.rowHeights, std::vector<int>(14, 390));

  const std::vector<std::string> row0{"资产", "期初数", "期末数", "负债和所有者权益", "期初数", "期末数"};
  for (int c = 0; c < 6; ++c) EXPECT_EQ(g.text(0, c), row0[c]);
  const std::vector<std::pair<std::string, std::string>> labels{{"资产", "负债和所有者权益"},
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
  for (int r = 0; r < 14; ++r) {
    EXPECT_EQ(g.text(r, 0), labels[r].first) << r;
    EXPECT_EQ(g.text(r, 3), labels[r].second) << r;
    for (int c : {1, 2, 4, 5}) {
      EXPECT_EQ(g.cell(r, c).align, core::Align::Center);
      if (r > 0) {
        EXPECT_EQ(g.text(r, c), "") << r << "," << c;
      }
    }
  }
  // Only the header cells of the label columns are centred; the other labels keep the default
  // alignment.
  EXPECT_EQ(g.cell(0, 0).align, core::Align::Center);
  EXPECT_EQ(g.cell(0, 3).align, core::Align::Center);
  EXPECT_EQ(g.cell(2, 0).align, core::Align::Default);

  // Section rows 1 and 8 are grey and the grand total row is green. In the figure columns the
  // subtotals are blue, and the grand totals are red and bold.
  const core::Rgb grey{128, 128, 128}, green{192, 255, 192}, blue{0, 0, 255}, red{255, 0, 0};
  for (int c = 0; c < 6; ++c) {
    EXPECT_EQ(g.cell(1, c).background, grey);
    EXPECT_EQ(g.cell(8, c).background, grey);
    EXPECT_EQ(g.cell(13, c).background, green);
    EXPECT_FALSE(g.cell(2, c).background.has_value());
  }
  for (int c : {1, 2, 4, 5}) {
    EXPECT_EQ(g.cell(7, c).foreground, blue);
    EXPECT_EQ(g.cell(12, c).foreground, blue);
    EXPECT_EQ(g.cell(13, c).foreground, red);
    EXPECT_TRUE(g.cell(13, c).bold);
    EXPECT_FALSE(g.cell(7, c).bold);
  }
  EXPECT_FALSE(g.cell(13, 0).bold);
  EXPECT_FALSE(g.cell(13, 0).foreground.has_value());

  // Exactly the sixteen opening figures can be typed in.
  int editable = 0;
  for (int r = 0; r < 14; ++r)
    for (int c = 0; c < 6; ++c) editable += g.cell(r, c).editable;
  EXPECT_EQ(editable, 16);
  // balanceSheetCells() lists the editable cells, in the order the tests read figures.
  for (const auto& p : setup::balanceSheetCells()) EXPECT_TRUE(g.cell(p.row, p.column).editable);
}

// Each figure counts by its leading number, so "12abc" counts as 12, " 0.5" as 0.5 and "x9" as 0.
// Current assets are 12.5, fixed assets -3 and the asset total 9.5. On the other side 7 + 2.25 =
// 9.25. The closing columns 2 and 5 are emptied, and the 1000 typed into a total cell is
// overwritten.
TEST(BalanceSheetRecalculation, ReadsLeadingNumbersAndEmptiesClosingColumns) {
  core::TextGrid g;
  setup::LayoutBalanceSheetGrid(g);
  g.setText(2, 1, "12abc");
  g.setText(3, 1, " 0.5");
  g.setText(4, 1, "x9");
  g.setText(9, 1, "-3");
  g.setText(2, 4, "7");
  g.setText(11, 4, "2.25");
  g.setText(3, 2, "99");
  g.setText(13, 5, "99");
  g.setText(7, 1, "1000");
  setup::表格重算(g);
  EXPECT_EQ(totals(g), (std::vector<std::string>{"12.5", "-3", "9.5", "7", "2.25", "9.25"}));
  // The recalculation leaves the typed text as it was.
  EXPECT_EQ(g.text(2, 1), "12abc");
  for (int r = 1; r < 14; ++r) {
    EXPECT_EQ(g.text(r, 2), "");
    EXPECT_EQ(g.text(r, 5), "");
  }
}

// The standard sheet for 20 cash. Current assets are 20 + 15 + 8 + 6 + 3 = 52, fixed assets 40 +
// 13 + 0 = 53, liabilities 40 + 0 + 0 + 1 = 41 and equity 50 + 11 + 3 = 64, so both sides total
// 105.
TEST_F(OpeningReportsTest, OpensTheStandardSheetBalanced) {
  initialize(8, "20", false);
  reports.open(connection());
  const auto& g = reports.Grid3;
  std::vector<std::string> figures;
  for (const auto& p : setup::balanceSheetCells()) figures.push_back(g.text(p.row, p.column));
  EXPECT_EQ(figures, (std::vector<std::string>{"20", "15", "8", "6", "3", "40", "13", "0", "40", "0", "0", "1", "",
                                               "50", "11", "3"}));
  EXPECT_EQ(totals(g), (std::vector<std::string>{"52", "53", "105", "41", "64", "105"}));
}

// Without initialization there is no stored sheet, so every figure is empty and every total reads
// 0.
TEST_F(OpeningReportsTest, OpensEmptyWithoutAStoredSheet) {
  reports.open(connection());
  for (const auto& p : setup::balanceSheetCells()) EXPECT_EQ(reports.Grid3.text(p.row, p.column), "");
  EXPECT_EQ(totals(reports.Grid3), (std::vector<std::string>{"0", "0", "0", "0", "0", "0"}));
}

// Extraction replaces the grid with the initialization values alone. The receivable typed
// beforehand (777) is gone. The non-startup case comes out unbalanced, 20 against 65, because only
// cash, tax, capital, retained earnings and net profit are filled.
TEST_F(OpeningReportsTest, ExtractionTakesWhatInitializationWrote) {
  struct Case {
    bool startup;
    std::string cash;
    std::vector<std::string> figures;
    std::vector<std::string> totals;
  };
  const Case cases[] = {
      {true,
       "65",
       {"65", "", "", "", "", "", "", "", "", "", "", "0", "0", "65", "0", "0"},
       {"65", "0", "65", "0", "65", "65"}},
      {false,
       "20",
       {"20", "", "", "", "", "", "", "", "", "", "", "1", "", "50", "11", "3"},
       {"20", "0", "20", "1", "64", "65"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cash);
    initialize(4, c.cash, c.startup);
    reports.open(connection());
    reports.Grid3.setText(3, 1, "777");
    reports.extractFromInitialization(connection());
    std::vector<std::string> figures;
    for (const auto& p : setup::balanceSheetCells()) figures.push_back(reports.Grid3.text(p.row, p.column));
    EXPECT_EQ(figures, c.figures);
    EXPECT_EQ(totals(reports.Grid3), c.totals);
  }
}

TEST_F(OpeningReportsTest, UnbalancedSheetIsRefusedAndNothingWritten) {
  // 20 cash and four companies give the balanced standard sheet.
  initialize(4, "20", false);
  auto before = rowsOf(connection(), "select * from T资产负债表");
  reports.open(connection());
  reports.Grid3.setText(2, 1, "30");
  setup::表格重算(reports.Grid3);
  // Cash of 30 instead of 20 lifts assets to 115 while the other side stays at 105.
  EXPECT_EQ(reports.Grid3.text(13, 1), "115");
  EXPECT_EQ(reports.Grid3.text(13, 4), "105");
  try {
    reports.save(connection(), 4);
    ADD_FAILURE() << "saved";
  } catch (const core::Refusal& e) {
    EXPECT_STREQ(e.what(), "资产负债表试算不平衡，请重新编写");
  }
  // The refusal comes before any statement runs, so the stored sheets are unchanged.
  EXPECT_EQ(rowsOf(connection(), "select * from T资产负债表"), before);
}

// Initialization made 3 companies but the save asks for 8. Existing rows for any year or company,
// such as U1 year 1 and U9 year 2, are replaced by one year-0 row per company from U1 to U8.
TEST_F(OpeningReportsTest, SaveReplacesEveryYearWithOneOpeningRowPerCompany) {
  initialize(3, "20", false);
  connection().execute(
      "insert into T资产负债表 values('U1','1','9','0','0','0','0','0','0','0','0','0','0','0','','9','0','0');"
      "insert into T资产负债表 values('U9','2','9','0','0','0','0','0','0','0','0','0','0','0','','9','0','0')");
  reports.open(connection());
  // Letters after a figure count as nothing in the totals and are saved as typed.
  reports.Grid3.setText(3, 1, "15abc");
  reports.Grid3.setText(2, 1, "25");
  reports.Grid3.setText(9, 4, "55");
  reports.Grid3.setText(2, 4, "it's");
  reports.Grid3.setText(3, 4, "40");
  // Assets are 25 + 15 + 8 + 6 + 3 + 53 = 110. Liabilities are 0 ("it's") + 40 + 0 + 1 = 41, and
  // equity is 55 + 11 + 3 = 69, so both sides total 110 and the save goes ahead.
  setup::表格重算(reports.Grid3);
  reports.save(connection(), 8);

  // Sorting by name length first keeps U1 to U8 in numeric order.
  auto rows = rowsOf(connection(), "select * from T资产负债表 order by len(公司名称),公司名称");
  ASSERT_EQ(rows.size(), 8u);
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(rows[i], (std::vector<std::string>{"U" + std::to_string(i + 1), "0", "25", "15abc", "8", "6", "3", "40",
                                                 "13", "0", "it's", "40", "0", "1", "", "55", "11", "3"}));
  // 公司信息 still has only S1 and the three initialized companies, and every row gets the new capital
  // 55 as both 股本 and 当前权益.
  EXPECT_EQ(rowsOf(connection(), "select 公司编号,股本,当前权益 from 公司信息 order by 公司编号"),
            (Rows{{"S1", "55", "55"}, {"U1", "55", "55"}, {"U2", "55", "55"}, {"U3", "55", "55"}}));
}

TEST_F(OpeningReportsTest, AFailedSaveLeavesTheDatabaseAsItWas) {
  initialize(3, "20", false);
  auto before = rowsOf(connection(), "select * from T资产负债表");
  reports.open(connection());
  // Dropping the table makes the final update of the save fail.
  connection().execute("drop table 公司信息");
  EXPECT_THROW(reports.save(connection(), 3), db::Error);
  // The earlier delete and inserts did not stay after the failure.
  EXPECT_EQ(rowsOf(connection(), "select * from T资产负债表"), before);
}

// For 2 companies a save runs four statements: one delete, one insert per company with year '0'
// and the 16 figures, and one update of 公司信息. In the startup sheet cash and capital are 65 and
// every other figure is '0'.
TEST_F(OpeningReportsTest, SaveStatements) {
  initialize(2, "65", true);
  reports.open(connection());
  auto s = reports.saveStatements(2);
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[0], "delete from T资产负债表");
  EXPECT_EQ(
      s[1],
      "insert into T资产负债表 values('U1','0','65','0','0','0','0','0','0','0','0','0','0','0','0','65','0','0')");
  EXPECT_EQ(
      s[2],
      "insert into T资产负债表 values('U2','0','65','0','0','0','0','0','0','0','0','0','0','0','0','65','0','0')");
  // The update has no condition, so it applies to every 公司信息 row.
  EXPECT_EQ(s[3], "update 公司信息 set 当前权益='65',股本='65'");
}

}  // namespace
