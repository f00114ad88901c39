#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/GbkText.h"
#include "support/TempDatabase.h"

TEST(GbkText, WritesGbkWithCrLfAndReadsItBack) {
  testing_support::TempFolder folder;
  auto file = folder.path() / "orders.csv";
  std::vector<std::string> lines{"*09*08***市场订单*****", "'本地','P1'", ""};
  core::writeGbkLines(file, lines);
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  // 本 is B1 BE in GBK; every line ends with CR LF.
  EXPECT_NE(bytes.str().find("\xB1\xBE\xB5\xD8"), std::string::npos);
  EXPECT_EQ(bytes.str().substr(bytes.str().size() - 4), "\r\n\r\n");
  EXPECT_EQ(core::readGbkLines(file), lines);
}

TEST(GbkText, RefusesTextOutsideGbk) {
  testing_support::TempFolder folder;
  EXPECT_THROW(core::writeGbkLines(folder.path() / "x.csv", {"\xF0\x9F\x98\x80"}), core::FileError);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "x.csv"));
  EXPECT_THROW(core::readGbkLines(folder.path() / "missing.csv"), core::FileError);
}
