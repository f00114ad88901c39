/*
 * Checks quarter numbering text, company code lists, the market table, code keys, year-before
 * text, product unit costs and TextGrid resizing.
 */
#include <gtest/gtest.h>

#include "core/Codes.h"
#include "core/Quarter.h"
#include "core/TextGrid.h"

using namespace core;

TEST(Quarter, TextNamesYearAndQuarter) {
  struct Case {
    long long q;
    const char* text;
  } cases[] = {{1, "第1年1季度"}, {4, "第1年4季度"}, {5, "第2年1季度"}, {7, "第2年3季度"}, {24, "第6年4季度"}};
  for (const auto& c : cases) EXPECT_EQ(QuarterText(c.q), c.text);
}

TEST(Quarter, TextArgumentIsReadAsANumber) {
  EXPECT_EQ(QuarterYear(std::string_view("9")), 3);
  EXPECT_EQ(QuarterInYear(std::string_view("9")), 1);
  EXPECT_EQ(QuarterText(std::string_view("8")), "第2年4季度");
}

TEST(Quarter, TruncatesTowardZeroBelowOne) {
  // Integer division truncates and the remainder keeps the dividend's sign.
  EXPECT_EQ(QuarterYear(0), 1);
  EXPECT_EQ(QuarterInYear(0), 0);
  EXPECT_EQ(QuarterYear(-4), 0);
  EXPECT_EQ(QuarterInYear(-4), 0);
  // -6 gives (-7) % 4 + 1 = -3 + 1 = -2.
  EXPECT_EQ(QuarterInYear(-6), -2);
}

TEST(Codes, CompanyListFollowsTheCount) {
  // The codes are U followed by the numbers 1 up to the count.
  auto eight = companyCodes(8);
  ASSERT_EQ(eight.size(), 8u);
  EXPECT_EQ(eight.front(), "U1");
  EXPECT_EQ(eight.back(), "U8");
  auto twelve = companyCodes(12);
  ASSERT_EQ(twelve.size(), 12u);
  EXPECT_EQ(twelve[9], "U10");
  EXPECT_EQ(twelve.back(), "U12");
}

TEST(Codes, MarketTableLinksNamesLettersAndKeys) {
  auto c = marketByLetter("C");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->name, "国际");
  EXPECT_EQ(c->sortKey, 5);
  EXPECT_EQ(marketByName("区域")->letter, "R");
  EXPECT_EQ(marketByName("本地")->caption, "本地市场");
  EXPECT_FALSE(marketByName("火星"));
  int key = 0;
  // Sort keys run 1, 2, 3 in the table's order, so markets() lists the markets by key.
  for (const auto& m : markets()) EXPECT_EQ(m.sortKey, ++key);
}

// Codes compare as the database compares them: blanks around and letter case do not count.
TEST(Codes, CodeKeysIgnoreBlanksAroundAndLetterCaseOnly) {
  // Only the blanks around are removed and only ASCII letters are upper-cased; the inner blank of
  // u 3 and the Chinese text stay.
  const std::pair<std::string, std::string> cases[] = {{"u3", "U3"},   {" U12  ", "U12"}, {"\tu1\r\n", "U1"},
                                                       {"u 3", "U 3"}, {"", ""},          {"本地x", "本地X"}};
  for (const auto& [code, key] : cases) EXPECT_EQ(codeKey(code), key) << code;
}

TEST(Codes, TheYearBeforeIsComputedAsANumber) {
  // Text that is not a number reads as 0, so its year before is -1.
  const std::pair<std::string, std::string> cases[] = {{"1", "0"}, {" 3 ", "2"}, {"10", "9"}, {"x", "-1"}, {"", "-1"}};
  for (const auto& [year, before] : cases) EXPECT_EQ(yearBefore(year), before) << year;
}

TEST(Codes, UnitCostsOfTheFourProducts) {
  // Product names match case-sensitively: p1 and the unknown P5 both cost 0.
  const std::pair<std::string, double> cases[] = {{"P1", 2}, {"P2", 3}, {"P3", 4}, {"P4", 5}, {"P5", 0}, {"p1", 0}};
  for (const auto& [product, cost] : cases) EXPECT_EQ(unitCost(product), cost) << product;
}

TEST(TextGrid, KeepsCellsOnResizeAndReadsNumbers) {
  TextGrid grid(2, 2);
  grid.setText(1, 1, "12.5万");
  grid.setNumber(0, 0, 47.0);
  // Growing the grid keeps the existing cells, and new cells read empty. number() reads the
  // leading number of 12.5万.
  grid.resize(3, 3);
  EXPECT_EQ(grid.text(0, 0), "47");
  EXPECT_DOUBLE_EQ(grid.number(1, 1), 12.5);
  EXPECT_EQ(grid.text(2, 2), "");
  // cell() checks bounds: row 3 of a three-row grid throws std::out_of_range.
  EXPECT_THROW(grid.cell(3, 0), std::out_of_range);
}
