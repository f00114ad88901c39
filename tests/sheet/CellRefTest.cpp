/*
 * Checks sheet::CellRef on A1-style references. The letters give the column in base 26 (AA = 27,
 * XFD = 16384) and the digits give the row. Dollar signs and lower case are accepted, but text()
 * writes plain upper case. Rows run from 1 to 1048576 and columns up to XFD, so anything outside
 * those limits, or with misplaced parts, is refused.
 */
#include <gtest/gtest.h>

#include "sheet/CellRef.h"

namespace {

TEST(CellRef, ReadsAndWritesPositionsBothWays) {
  struct Case {
    const char* text;
    int row, column;
    const char* plain;
  } cases[] = {
      {"A1", 1, 1, "A1"},       {"Z9", 9, 26, "Z9"},   {"AA10", 10, 27, "AA10"},
      {"$W$62", 62, 23, "W62"}, {"az3", 3, 52, "AZ3"}, {"XFD1048576", 1048576, 16384, "XFD1048576"},
  };
  for (const auto& c : cases) {
    auto ref = sheet::CellRef::parse(c.text);
    ASSERT_TRUE(ref) << c.text;
    EXPECT_EQ(ref->row, c.row) << c.text;
    EXPECT_EQ(ref->column, c.column) << c.text;
    EXPECT_EQ(ref->text(), c.plain);
  }
}

TEST(CellRef, RefusesWhatIsNoCell) {
  for (const char* text : {"", "A", "1", "A0", "XFE1", "A1048577", "A1B", "1A", "A-1", "$$A1", "AAAA1"})
    EXPECT_FALSE(sheet::CellRef::parse(text)) << text;
}

}  // namespace
