#include <gtest/gtest.h>

#include "sheet/References.h"

namespace {

// Two rows inserted at row 5 of the sheet "订单".
TEST(References, RowsInsertedMoveTheReferencesAtOrBelowThem) {
  struct Case {
    const char* formula;
    const char* shifted;
  } cases[] = {
      {"A4+A5", "A4+A7"},
      {"$B$5*C$9-$D10", "$B$7*C$11-$D12"},
      {"SUM(A1:A10)", "SUM(A1:A12)"},                              // a range across the rows grows
      {"SUM(A5:B6)/2.5E+3", "SUM(A7:B8)/2.5E+3"},                  // numbers stay
      {"LOG10(A5)&\"A5\"", "LOG10(A7)&\"A5\""},                    // function names and texts stay
      {"'订单'!A5+订单!B5+说明!A5", "'订单'!A7+订单!B7+说明!A5"},  // only this sheet's cells move
      {"'It''s'!A5", "'It''s'!A5"},
      {"SUM(5:6)+SUM($3:$9)+COUNTA(A:B)", "SUM(7:8)+SUM($3:$11)+COUNTA(A:B)"},
      {"订单!$A$1:$D$6", "订单!$A$1:$D$8"},  // the second end is on the same sheet
      {"Table1[[#This Row],[A5]]+[1]订单!A5", "Table1[[#This Row],[A5]]+[1]订单!A5"},
  };
  for (const auto& c : cases) EXPECT_EQ(sheet::shiftRows(c.formula, "订单", true, 5, 2), c.shifted) << c.formula;
}

TEST(References, ANameOfTheWorkbookMovesOnlyWhereItNamesTheSheet) {
  EXPECT_EQ(sheet::shiftRows("'订单'!$A$1:$K$20", "订单", false, 3, 4), "'订单'!$A$1:$K$24");
  EXPECT_EQ(sheet::shiftRows("$A$1:$K$20", "订单", false, 3, 4), "$A$1:$K$20");
}

TEST(References, ACopiedFormulaMovesItsRelativeParts) {
  EXPECT_EQ(sheet::moveRelative("SUM(A$2:B2)+$A$5+C3", 3, 1), "SUM(B$2:C5)+$A$5+D6");
  EXPECT_EQ(sheet::moveRelative("A2+$B$1", -2, 0), "#REF!+$B$1");
}

}  // namespace
