/*
 * Checks the GBK line-file helpers. Writing converts UTF-8 text to GBK and ends every line with CR
 * LF; reading converts back and accepts CR LF, LF or a lone CR as a line end. Both raise
 * core::FileError on bad input: text GBK cannot hold, a missing file, a file that looks like
 * UTF-8, or a NUL byte, whose message names the file and line.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/GbkText.h"
#include "support/TempDatabase.h"

TEST(GbkText, WritesGbkWithCrLfAndReadsItBack) {
  testing_support::TempFolder folder;
  auto file = folder.path() / "orders.csv";
  // The empty last line still gets its own CR LF, which is why the file ends in two of them.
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
  // The emoji has no GBK form, and the failed write must leave no file behind.
  EXPECT_THROW(core::writeGbkLines(folder.path() / "x.csv", {"\xF0\x9F\x98\x80"}), core::FileError);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "x.csv"));
  EXPECT_THROW(core::readGbkLines(folder.path() / "missing.csv"), core::FileError);
}

// A final line end adds no empty line, while CR CR or LF CR LF each close an empty line between
// two others.
TEST(GbkText, LinesEndWithCrLfLfOrCrAlone) {
  testing_support::TempFolder folder;
  auto file = folder.path() / "ends.csv";
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\rb", {"a", "b"}},
      {"a\r\rb\n\r\nc", {"a", "", "b", "", "c"}},
      {"\xB1\xBE\xB5\xD8\r\xCA\xD0", {"本地", "市"}},
  };
  for (const auto& c : cases) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    EXPECT_EQ(core::readGbkLines(file), c.lines);
  }
}

TEST(GbkText, RefusesUtf8AndNulBytesNamingTheLine) {
  testing_support::TempFolder folder;
  auto file = folder.path() / "bad.csv";
  struct Case {
    std::string bytes;
    std::string message;
  } cases[] = {
      {"*09*08***市场订单*****\r\n'本地'\r\n", " 是 UTF-8 编码，应为 GBK 编码"},
      {"\xEF\xBB\xBF"
       "abc\r\n",
       " 是 UTF-8 编码，应为 GBK 编码"},
      {std::string("abc\r\nd\0e\r\n", 10), " 第 2 行含有 NUL 字节"},
      {std::string("abc\rdef\r\xB1\xBE\0", 11), " 第 3 行含有 NUL 字节"},
  };
  for (const auto& c : cases) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    try {
      core::readGbkLines(file);
      ADD_FAILURE() << "read " << c.message;
    } catch (const core::FileError& e) {
      EXPECT_EQ(std::string(e.what()), "文件 " + file.string() + c.message);
    }
  }
  // Plain ASCII, and GBK bytes converted from Chinese text, must not pass for UTF-8.
  EXPECT_FALSE(core::looksLikeUtf8("plain ASCII"));
  EXPECT_FALSE(core::looksLikeUtf8(core::utf8ToGbk("*09*08***市场订单*****")));
}
