/*
 * Tests the final score sheet: the item grid built by scoreGrid from 分数规则, the totals 分值计算 derives
 * from typed quantities and an equity, and loading and saving a company's row in 分数. Rules are
 * written to 规则库_分数 and then read back by 规则初始化, so the grid shows the figures set here. Rows 1 to
 * 26 are items with an editable quantity in column 2; column 3 receives the computed values, and
 * rows 27 and 28 receive the bonus and deduction totals.
 */
#include <gtest/gtest.h>

#include <map>

#include "ScoringFixture.h"
#include "core/Numeric.h"
#include "scoring/FinalScore.h"
#include "support/Engines.h"

using namespace scoring;

namespace {

// Rules of round figures: large plant 20, small plant 10, ISO9000 10, P1 5, usurious loans 5 per
// 10M, report errors 3, advertising delays 2 and report delays 1 a minute.
分数规则 roundRules(db::Connection& connection) {
  // The rules must be written before 规则初始化 reads them, or the grid would show the table's earlier
  // figures.
  connection.execute(
      "update 规则库_分数 set 大厂房='20', 小厂房='10', ISO9000='10', P1产品开发='5', 高利贷扣分='5', "
      "报表错误扣分='3', 广告延时扣分='2', 报表延时扣分='1'");
  分数规则 r;
  r.规则初始化(connection);
  return r;
}

class FinalScoreTest : public ::testing::Test, public scoring_test::ScoringData {
 protected:
  // Every test starts from a grid built with these round rules.
  void SetUp() override { grid = scoreGrid(roundRules(connection())); }
  core::TextGrid grid;
};

}  // namespace

TEST_F(FinalScoreTest, TheItemGrid) {
  // There are 29 rows: the header, 26 item rows and the two total rows 27 and 28.
  ASSERT_EQ(grid.rows(), 29);
  ASSERT_EQ(grid.columns(), 4);
  EXPECT_EQ(grid.fixedRows, 1);
  EXPECT_EQ(grid.fixedColumns, 1);
  const char* headers[] = {"项目", "计算方法", "数量", "最终值"};
  for (int c = 0; c < 4; ++c) EXPECT_EQ(grid.text(0, c), headers[c]);
  // Item rows sampled with their labels and, where not empty, the method text built from the
  // rules; deductions read as a figure per unit.
  std::map<int, std::pair<std::string, std::string>> rows = {
      {1, {"大厂房", "20"}},
      {2, {"小厂房", "10"}},
      {12, {"ISO9000", "10"}},
      {14, {"P1产品研发", "5"}},
      {18, {"结束年本地市场第一", ""}},
      {23, {"高利贷扣减", "5/10M"}},
      {24, {"报表错误扣分", "3/次"}},
      {25, {"广告延误扣分", "2/分钟"}},
      {26, {"报表延误扣分", "1/分钟"}},
      {27, {"加分合计（A值）", ""}},
      {28, {"扣分合计", ""}},
  };
  for (const auto& [row, texts] : rows) {
    EXPECT_EQ(grid.text(row, 0), texts.first) << row;
    if (!texts.second.empty()) {
      EXPECT_EQ(grid.text(row, 1), texts.second) << row;
    }
  }
  for (int row = 1; row < 29; ++row) {
    // Only the four deduction rows, 23 to 26, give their label a foreground colour.
    bool red = row >= 23 && row <= 26;
    EXPECT_EQ(grid.cell(row, 0).foreground.has_value(), red) << row;
    EXPECT_EQ(grid.cell(row, 2).editable, row <= 26) << row;
    EXPECT_EQ(grid.cell(row, 2).background, row <= 26 ? std::optional(core::Rgb{204, 228, 253}) : std::nullopt);
    // canEditScoreCell must agree with the cell flags: only the quantity column of the item rows
    // can be edited.
    for (int column = 0; column < 4; ++column)
      EXPECT_EQ(canEditScoreCell(row, column), column == 2 && row <= 26) << row << "," << column;
  }
  EXPECT_FALSE(canEditScoreCell(0, 2));
}

TEST_F(FinalScoreTest, Totals) {
  // a is the bonus sum, b the deduction sum, and total is equity × (1 + a / 100) − b. For example,
  // plant 20 + ISO9000 10 gives a = 30 and 100 × 1.3 = 130; 25 usurious at 5 per 10M gives b =
  // 12.5 and 87.5. Quantities read as their leading number, so "3分钟" is 3 and " 2" is 2, while
  // "abc" yields an empty value.
  struct Case {
    const char* name;
    std::string equity;
    std::map<int, std::string> quantities;
    double a, b;
    std::string total;
    std::map<int, std::string> values;  // 最终值 cells
  } cases[] = {
      {"plant and ISO9000", "100", {{1, "1"}, {12, "1"}}, 30, 0, "130", {{1, "20"}, {12, "10"}, {2, ""}}},
      {"55 raised by 10", "55", {{2, "1"}}, 10, 0, "60", {{2, "10"}}},
      {"usurious loans", "100", {{23, "25"}}, 0, 12.5, "87.5", {{23, "12.5"}}},
      {"four report errors", "100", {{24, "4"}}, 0, 12, "88", {{24, "12"}}},
      {"raised by 15 in decimals", "100", {{14, "3"}}, 15, 0, "115", {{14, "15"}}},
      {"delays and text quantities",
       "80",
       {{25, "3分钟"}, {26, "abc"}, {1, " 2"}},
       40,
       6,
       "106",
       {{25, "6"}, {26, ""}}},
      {"nothing typed", "0", {}, 0, 0, "0", {{1, ""}, {23, ""}}},
  };
  for (const auto& c : cases) {
    // Each case works on its own copy, so quantities typed by one case do not reach the next.
    core::TextGrid g = grid;
    for (const auto& [row, text] : c.quantities) g.setText(row, 2, text);
    ScoreResult result = 分值计算(g, c.equity);
    EXPECT_EQ(result.a, c.a) << c.name;
    EXPECT_EQ(result.b, c.b) << c.name;
    EXPECT_EQ(result.total, c.total) << c.name;
    for (const auto& [row, text] : c.values) EXPECT_EQ(g.text(row, 3), text) << c.name << " row " << row;
    // The total rows show a and b through core::formatNumber.
    EXPECT_EQ(g.text(27, 3), core::formatNumber(c.a)) << c.name;
    EXPECT_EQ(g.text(28, 3), core::formatNumber(c.b)) << c.name;
  }
  core::TextGrid g = grid;
  g.setText(1, 2, "1");
  g.setText(24, 2, "1");
  ScoreResult result = 分值计算(g, "120");
  // The formula text spells out equity, a and b in the same shape as the total.
  EXPECT_EQ(result.formula, "120 * (1 + 20 / 100) - 3");
  EXPECT_EQ(g.text(27, 3), "20");
  EXPECT_EQ(g.text(28, 3), "3");
  EXPECT_EQ(result.total, "141");
}

TEST_F(FinalScoreTest, ASavedRowComesBackWithZerosEmptied) {
  // A saved row holds 26 quantities, where index i belongs to grid row i + 1; zeros and empty
  // fields must load as empty cells.
  std::vector<std::string> saved(26, "0");
  saved[0] = "2";
  saved[22] = "12.5";
  saved[5] = "";
  score("U3", "130", saved);
  // A second company's row, all 7, shows that only U3's row is read.
  score("U4", "99", std::vector<std::string>(26, "7"));
  loadSavedScore(connection(), grid, "U3");
  for (int row = 1; row <= 26; ++row) EXPECT_EQ(grid.text(row, 2), row == 1 ? "2" : row == 23 ? "12.5" : "") << row;
  // Loading a company with no saved row leaves typed quantities in place.
  core::TextGrid untouched = scoreGrid(分数规则());
  untouched.setText(1, 2, "5");
  loadSavedScore(connection(), untouched, "U9");
  EXPECT_EQ(untouched.text(1, 2), "5");
}

TEST_F(FinalScoreTest, SavingReplacesTheCompanysRowOnly) {
  // U3 has an earlier row that must be replaced, and U4 has one that must survive.
  score("U3", "10", std::vector<std::string>(26, "9"));
  score("U4", "20");
  grid.setText(1, 2, "1");
  // An apostrophe in a quantity must be stored as typed, so the value is quoted.
  grid.setText(2, 2, "it's");
  saveScore(connection(), grid, "117.5", "U3");
  auto rows = testing_support::rowsOf(connection(), "select * from 分数 order by 公司");
  ASSERT_EQ(rows.size(), 2u);
  // A stored row is 26 quantities, then the total, then the company; quantities left untyped are
  // saved as empty text.
  std::vector<std::string> expected(28, "");
  expected[0] = "1";
  expected[1] = "it's";
  expected[26] = "117.5";
  expected[27] = "U3";
  EXPECT_EQ(rows[0], expected);
  EXPECT_EQ(rows[1][26], "20");
}

TEST_F(FinalScoreTest, AFailedSaveKeepsTheOldRow) {
  // The trigger below uses SQLite syntax, created through a second handle on the data file.
  ZORADA_SKIP_ON_SERVER();
  score("U3", "10", std::vector<std::string>(26, "9"));
  auto before = testing_support::rowsOf(connection(), "select * from 分数");
  // The trigger aborts every insert into 分数 with its own message, so saveScore fails after any
  // removal it makes.
  scoring_test::CompanyProgram(db.dataPath() / "zaz.mdf")
      .exec("CREATE TRIGGER 拒绝 BEFORE INSERT ON 分数 BEGIN SELECT RAISE(ABORT, '磁盘已满'); END");
  grid.setText(1, 2, "1");
  try {
    saveScore(connection(), grid, "130", "U3");
    FAIL() << "the save went through";
  } catch (const db::Error& e) {
    // The database error reaches the caller with the trigger's message in it.
    EXPECT_NE(std::string(e.what()).find("磁盘已满"), std::string::npos) << e.what();
  }
  // The failed save must leave U3's old row exactly as it was.
  EXPECT_EQ(testing_support::rowsOf(connection(), "select * from 分数"), before);
  // No transaction was left open.
  scoring_test::CompanyProgram(db.dataPath() / "zaz.mdf").exec("DROP TRIGGER 拒绝");
  // Saving again on the same connection after dropping the trigger must succeed.
  saveScore(connection(), grid, "130", "U3");
  EXPECT_EQ(db.scalar("select 总分 from 分数 where 公司='U3'"), "130");
}
