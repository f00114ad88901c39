/*
 * Checks the results export against a small fixed contest. It covers the default file name, the
 * final ranking by saved total, the cells of the written workbook as read back from disk, and that
 * a failed export leaves no file behind. SetUp stores balance sheets for U1, U2 and U3 over years
 * 0 and 1, one 本地 order for U3, rules worth 20 per large plant with a usurious-loan deduction of
 * 5, and saved scores for U1 and U3 only. It then fills the results grid with 权益展示, so every test
 * works from the same grid, rules and sizes (3, 2).
 */
#include <gtest/gtest.h>

#include "ScoringFixture.h"
#include "scoring/AnnualResults.h"
#include "scoring/ResultsExport.h"
#include "support/ReadBack.h"

using namespace scoring;
namespace fs = std::filesystem;

namespace {

class ResultsExportTest : public ::testing::Test, public scoring_test::ScoringData {
 protected:
  void SetUp() override {
    // Equity is capital + retained + net, so U1 has 50 in year 0 and 50 + 10 + 3 = 63 in year 1.
    sheet("U1", "0", "50");
    sheet("U1", "1", "50", "10", "3");
    sheet("U2", "0", "50");
    // A capital that is not a number; the export shows this year's equity as 0 (cell C4).
    sheet("U2", "1", "abc");
    sheet("U3", "0", "50");
    sheet("U3", "1", "61.5");
    order("a", "本地", 1, "U3", "40");
    // The update only reaches the rules object when it is loaded again on the next line.
    connection().execute("update 规则库_分数 set 大厂房='20', 高利贷扣分='5'");
    // Reloads the rules so that A and B in the ranking use the values just written: 20 and 5.
    rules.规则初始化(connection());
    // Twenty-six quantities, one per saved score item; index 0 is item 1.
    std::vector<std::string> u1(26, "");
    u1[0] = "1";    // a large plant: A = 20
    u1[22] = "10";  // 10M usurious loans: B = 5
    score("U1", "73", u1);
    // U3 gets the same total as U1 but no quantities, and U2 gets no score row at all, which gives
    // the ranking its tie and its line without a total.
    score("U3", "73");
    results = resultsGrid(3, 2);
    权益展示(connection(), results, 3, 2, 1);
  }
  // ZORADA_TEMPLATES is a macro naming the folder that holds the shipped template.
  fs::path templateFile() const { return fs::path(ZORADA_TEMPLATES) / kResultsTemplate; }

  分数规则 rules;
  core::TextGrid results;
  // Receives the exported workbooks.
  testing_support::TempFolder folder;
};

}  // namespace

TEST_F(ResultsExportTest, DefaultName) {
  // The first argument is written before 年 and the second before 组.
  EXPECT_EQ(defaultExportName(6, 12), "6年_12组_经营成果.xlsx");
  EXPECT_EQ(defaultExportName(9, 6), "9年_6组_经营成果.xlsx");
}

// U1 and U3 both total 73, and the tie keeps company order. U2 has no saved score, so it comes
// last with an empty total.
TEST_F(ResultsExportTest, RankingByTotalInCompanyOrderWithoutTotalsLast) {
  auto lines = finalRanking(connection(), results, rules, 3, 2);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].company, "U1");
  // The equity of the last year: 50 + 10 + 3 = 63.
  EXPECT_EQ(lines[0].equity, "63");
  EXPECT_EQ(lines[0].a, 20);
  // Ten million in usurious loans at 5 points per 10M gives B = 5.
  EXPECT_EQ(lines[0].b, 5);
  EXPECT_EQ(lines[0].total, "73");
  EXPECT_EQ(lines[1].company, "U3");
  EXPECT_EQ(lines[1].equity, "61.5");
  EXPECT_EQ(lines[2].company, "U2");
  EXPECT_EQ(lines[2].total, "");
}

TEST_F(ResultsExportTest, TheWorkbookReadsBack) {
  // With these arguments the target is 2年_3组_经营成果.xlsx.
  fs::path target = folder.path() / defaultExportName(2, 3);
  exportResults(connection(), results, rules, 3, 2, templateFile(), target);
  // readBack turns the workbook into a set of text facts. Each fact names a sheet, or a cell with
  // its type, value, number format, bold flag and border flag.
  auto facts = testing_support::readBack(target);
  auto has = [&](const std::string& fact) { return facts.count(fact) > 0; };
  // The results sheet has bold headers, one row per company from row 3 (U2's unreadable year as
  // 0), and the 本地 order with U3 below it. The ranking sheet has bordered cells, and U2's missing
  // total is written as None.
  for (const char* fact : {
           "sheet 经营成果",
           "sheet 最终排名",
           "cell 经营成果!A1 s 经营成果及市场地位分析展示 fmt=General bold=1 border=0",
           "cell 经营成果!B2 s 起始年 fmt=General bold=1 border=0",
           "cell 经营成果!D2 s 第2年 fmt=General bold=1 border=0",
           "cell 经营成果!E2 s 总分 fmt=General bold=1 border=0",
           "cell 经营成果!A3 s U1 fmt=General bold=0 border=0",
           "cell 经营成果!B3 n 50 fmt=General bold=0 border=0",
           "cell 经营成果!C3 n 63 fmt=General bold=0 border=0",
           "cell 经营成果!E3 n 73 fmt=General bold=0 border=0",
           "cell 经营成果!C4 n 0 fmt=General bold=0 border=0",
           "cell 经营成果!C5 n 61.5 fmt=General bold=0 border=0",
           "cell 经营成果!A6 s 本地 fmt=General bold=0 border=0",
           "cell 经营成果!C6 s U3 fmt=General bold=0 border=0",
           "cell 经营成果!A10 s 国际 fmt=General bold=0 border=0",
           "cell 最终排名!A2 s 名次 fmt=General bold=1 border=1",
           "cell 最终排名!A3 n 1 fmt=General bold=0 border=1",
           "cell 最终排名!B3 s U1 fmt=General bold=0 border=1",
           "cell 最终排名!C3 n 63 fmt=General bold=0 border=1",
           "cell 最终排名!D3 n 20 fmt=General bold=0 border=1",
           "cell 最终排名!E3 n 5 fmt=General bold=0 border=1",
           "cell 最终排名!F3 n 73 fmt=General bold=0 border=1",
           "cell 最终排名!B4 s U3 fmt=General bold=0 border=1",
           "cell 最终排名!B5 s U2 fmt=General bold=0 border=1",
           "cell 最终排名!F5 n None fmt=General bold=0 border=1",
       })
    EXPECT_TRUE(has(fact)) << fact;
  // Nothing below the table.
  for (const auto& fact : facts) {
    // The trailing space keeps A11 from matching A110 and the like, so only the cell just below
    // each table is checked.
    EXPECT_EQ(fact.find("经营成果!A11 "), std::string::npos) << fact;
    EXPECT_EQ(fact.find("最终排名!A6 "), std::string::npos) << fact;
  }
}

TEST_F(ResultsExportTest, AFailureLeavesNoFile) {
  fs::path target = folder.path() / "结果.xlsx";
  // The template path does not exist, so the export throws before anything appears at the target.
  EXPECT_ANY_THROW(exportResults(connection(), results, rules, 3, 2, folder.path() / "missing.xlsx", target));
  EXPECT_FALSE(fs::exists(target));
  fs::path blocked = folder.path() / "blocked";
  // A directory already sits at the target path, so writing the file must fail.
  fs::create_directories(blocked / defaultExportName(2, 3));  // a folder where the file should go
  EXPECT_ANY_THROW(
      exportResults(connection(), results, rules, 3, 2, templateFile(), blocked / defaultExportName(2, 3)));
  EXPECT_TRUE(fs::is_directory(blocked / defaultExportName(2, 3)));
  // The blocked folder still holds exactly one entry, the directory, so no partial or temporary
  // file was left next to it.
  EXPECT_EQ(std::distance(fs::directory_iterator(blocked), fs::directory_iterator()), 1);
}
