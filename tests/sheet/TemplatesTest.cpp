// The shipped templates: drawn reproducibly by tools/make_templates, and filled through the
// workbook layer the way the order management window fills them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "sheet/CellRef.h"
#include "sheet/Workbook.h"
#include "support/FileBytes.h"
#include "support/ReadBack.h"

namespace {

namespace fs = std::filesystem;
using testing_support::bytesOf;
using testing_support::readBack;

// ZORADA_TEMPLATES is the folder of the shipped templates, given as a macro.
const fs::path kTemplates = ZORADA_TEMPLATES;

class TemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep each test's folder distinct, and remove_all first
    // clears anything left from an earlier run.
    folder_ = fs::temp_directory_path() / ("zorada_templates_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST_F(TemplatesTest, TheToolDrawsTheShippedTemplatesByteForByte) {
  // The tool writes the templates into this test's folder, with the folder single-quoted for the
  // shell.
  std::string command = std::string(ZORADA_MAKE_TEMPLATES) + " '" + folder_.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  for (const char* name : {"市场预测.xlsx", "手工订单.xlsx", "手工4.0订单.xlsx", "经营成果.xlsx"}) {
    ASSERT_TRUE(fs::exists(kTemplates / name)) << name;
    // Any byte difference means the shipped file no longer matches what the tool draws.
    EXPECT_EQ(bytesOf(folder_ / name), bytesOf(kTemplates / name)) << name << ": rerun tools/make_templates";
  }
}

TEST_F(TemplatesTest, TheForecastBlocksHaveFormattedCellsWhereTheExportWrites) {
  auto book = sheet::Workbook::open(kTemplates / "市场预测.xlsx");
  auto& sheet = book.sheetAt(0);
  // The five market blocks are 13 rows apart, starting at rows 4, 17, 30, 43 and 56.
  for (int base : {4, 17, 30, 43, 56}) {
    sheet.setNumber(base + 6, 15, 12);    // year 6, P4 quantity
    sheet.setNumber(base + 4, 23, 5.25);  // P4, year 6 price
  }
  book.save(folder_ / "预测.xlsx");
  auto facts = readBack(folder_ / "预测.xlsx");
  const char* markets[] = {"本地市场", "区域市场", "国内市场", "亚洲市场", "国际市场"};
  int m = 0;
  for (int base : {4, 17, 30, 43, 56}) {
    auto at = [&](int row, int column) { return "cell 市场预测!" + sheet::CellRef{row, column}.text() + " "; };
    // Relative to a block's base row: the market title sits one row above in column K, the first
    // table has products across row base from L and years down column K, and the second table
    // starts with years across from R and products down Q.
    EXPECT_TRUE(facts.count(at(base - 1, 11) + "s " + markets[m++] + " fmt=General bold=1 border=0")) << base;
    EXPECT_TRUE(facts.count(at(base, 12) + "s P1 fmt=General bold=1 border=1")) << base;
    EXPECT_TRUE(facts.count(at(base + 1, 11) + "s 第1年 fmt=General bold=1 border=1")) << base;
    EXPECT_TRUE(facts.count(at(base, 18) + "s 第1年 fmt=General bold=1 border=1")) << base;
    EXPECT_TRUE(facts.count(at(base + 1, 17) + "s P1 fmt=General bold=1 border=1")) << base;
    // Written numbers take the template's formats, 0 for quantities and 0.0 for prices. Unwritten
    // cells stay empty (None) but keep their border.
    EXPECT_TRUE(facts.count(at(base + 6, 15) + "n 12 fmt=0 bold=0 border=1")) << base;
    EXPECT_TRUE(facts.count(at(base + 4, 23) + "n 5.25 fmt=0.0 bold=0 border=1")) << base;
    EXPECT_TRUE(facts.count(at(base + 1, 12) + "n None fmt=0 bold=0 border=1")) << base;
  }
  // The print area K1:W62 spans all five blocks, since the last base is 56 and 56 + 6 = 62.
  EXPECT_TRUE(facts.count("printarea 市场预测!$K$1:$W$62"));
}

// Five cards: blocks inserted at rows 1 and 8 as copies of rows 1 to 7, the template block last.
TEST_F(TemplatesTest, CardBlocksCopiedFromTheTemplateBlockKeepTheirLayout) {
  auto book = sheet::Workbook::open(kTemplates / "手工订单.xlsx");
  auto& cards = book.sheet("当前订单");
  const int orders = 5;
  for (int k = 0; k < orders; ++k) {
    // Cards alternate between column C (left) and column H (right) in 7-row blocks, with card k in
    // block k/2. For example, k = 4 gives top row 15 and column 3.
    int top = 1 + 7 * (k / 2), column = k % 2 == 0 ? 3 : 8;
    // Before each left card, unless its block is the last, a copy of rows 1 to 7 is inserted at
    // that block's top. With 5 orders this happens at rows 1 and 8, so the original template block
    // ends up last, at row 15.
    if (k % 2 == 0 && k + 2 < orders) cards.insertCopiedRows(1, 7, top);
    cards.setText(top, column - 2, "第 1 年");
    cards.setText(top, column, "订单" + std::to_string(k + 1));
    cards.setText(top + 1, column + 1, "P1");
    cards.setText(top + 5, column, "9K  14K");
  }
  book.save(folder_ / "卡片.xlsx");
  auto facts = readBack(folder_ / "卡片.xlsx");
  const char* expected[] = {
      "cell 当前订单!C1 s 订单1 fmt=General bold=1 border=1",
      "cell 当前订单!H1 s 订单2 fmt=General bold=1 border=1",
      "cell 当前订单!C8 s 订单3 fmt=General bold=1 border=1",
      "cell 当前订单!H8 s 订单4 fmt=General bold=1 border=1",
      "cell 当前订单!C15 s 订单5 fmt=General bold=1 border=1",
      "cell 当前订单!A15 s 第 1 年 fmt=General bold=1 border=1",
      "cell 当前订单!D16 s P1 fmt=General bold=0 border=1",
      "cell 当前订单!C20 s 9K  14K fmt=General bold=0 border=1",
      "cell 当前订单!A9 s 数量 fmt=General bold=0 border=1",
      "cell 当前订单!I18 s M fmt=General bold=0 border=1",
      "cell 当前订单!H15 n None fmt=General bold=1 border=1",  // the template's right card, unwritten
      "merge 当前订单!C8:D8",
      "merge 当前订单!F20:G20",
      "merge 当前订单!H20:I20",
      "merge 当前订单!C15:D15",
      "height 当前订单!8 22.5",
      "height 当前订单!14 15",
      "height 当前订单!21 15",
  };
  for (const char* line : expected) EXPECT_TRUE(facts.count(line)) << line;
  int merges = 0;
  for (const auto& line : facts) merges += line.starts_with("merge ");
  // 3 blocks × 2 cards × 8 merges per card gives 48.
  EXPECT_EQ(merges, 3 * 2 * 8);  // per card: its number, five captions, payment term, certifications
}

// Printed on A4 at full size (not fitted to the width), a page holds whole blocks: the page breaks where the first row
// of a block no longer fits, never inside a card.
TEST_F(TemplatesTest, CardPagesHoldWholeBlocks) {
  // The printed layout is checked on the shipped file itself, not on a filled copy.
  auto facts = readBack(kTemplates / "手工订单.xlsx");
  ASSERT_TRUE(
      facts.count("page 当前订单 paper=9 orientation=portrait fitToPage=0 fitToWidth=None fitToHeight=None "
                  "margins=0.5,0.5,0.5,0.5"));
  std::vector<double> heights;
  for (int row = 1; row <= 7; ++row) {
    const std::string prefix = "height 当前订单!" + std::to_string(row) + " ";
    // facts is ordered, so lower_bound on the prefix lands on the first fact that could start with
    // it.
    auto it = facts.lower_bound(prefix);
    ASSERT_TRUE(it != facts.end() && it->starts_with(prefix)) << row;
    heights.push_back(std::stod(it->substr(prefix.size())));
  }
  double block = 0;
  for (double h : heights) block += h;
  // An A4 page is 297 mm, about 841.9 pt. Subtracting 72 pt of margins leaves about 769.9 pt.
  const double page = 297 / 25.4 * 72 - (0.5 + 0.5) * 72;  // points between the margins
  // This is the number of whole 7-row blocks that fit between the margins.
  const int blocks = static_cast<int>(page / block);
  EXPECT_GE(blocks, 4);
  // The space left over must be smaller than a block's first row, so the page breaks exactly
  // before the next block and never inside a card.
  EXPECT_LT(page - blocks * block, heights[0]);  // the next block's first row goes to the next page
  // The list repeats its header row on every page.
  auto list = readBack(kTemplates / "手工4.0订单.xlsx");
  EXPECT_TRUE(list.count("printtitles 订单!$1:$1"));
}

TEST_F(TemplatesTest, OrdersCopiedFromTheModelRowAreFormattedText) {
  auto book = sheet::Workbook::open(kTemplates / "手工4.0订单.xlsx");
  auto& list = book.sheet("订单");
  for (int k = 1; k <= 3; ++k) {
    // Each copy of model row 2 goes in at row k+1, pushing the model row down by one. After three
    // orders it sits at row 5, text-formatted and empty.
    list.insertCopiedRows(2, 2, k + 1);
    list.setText(k + 1, 1, std::to_string(k));
    list.setText(k + 1, 6, "5.0");
    list.setText(k + 1, 11, "");
  }
  book.save(folder_ / "订单.xlsx");
  auto facts = readBack(folder_ / "订单.xlsx");
  const char* expected[] = {
      "cell 订单!A1 s 序号 fmt=General bold=1 border=1",
      "cell 订单!J1 s 订单号 fmt=General bold=1 border=1",
      "cell 订单!A2 s 1 fmt=@ bold=0 border=1",
      "cell 订单!A4 s 3 fmt=@ bold=0 border=1",
      "cell 订单!F3 s 5.0 fmt=@ bold=0 border=1",
      "cell 订单!K4 s  fmt=@ bold=0 border=1",
      "cell 订单!A5 n None fmt=@ bold=0 border=1",  // the model row, now below the orders
      "height 订单!4 18",
      "height 订单!5 18",
  };
  for (const char* line : expected) EXPECT_TRUE(facts.count(line)) << line;
  // Row 6 must not hold a second copy of the model row.
  EXPECT_FALSE(facts.count("cell 订单!A6 n None fmt=@ bold=0 border=1"));
}

}  // namespace
