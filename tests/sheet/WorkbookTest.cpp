/*
 * Exercises sheet::Workbook end to end: each test opens a sample workbook written fresh into its
 * own temporary folder, edits a sheet chosen by name or by zero-based index, saves, and then
 * checks the result. Some tests reopen the saved file with Workbook. Others use readBack, which
 * turns a saved file into a set of text facts such as "cell", "height", "merge" and "printarea"
 * lines. SetUp has to run first because sample_ only exists after writeSampleWorkbook, and
 * TearDown deletes the whole folder. The save tests also count directory entries, so anything a
 * save leaves beside its target shows up as a failure.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "SampleWorkbook.h"
#include "sheet/Error.h"
#include "sheet/Workbook.h"
#include "support/FileBytes.h"
#include "support/ReadBack.h"

namespace {

namespace fs = std::filesystem;
using testing_support::bytesOf;
using testing_support::readBack;

class WorkbookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name together keep concurrent test processes, and the tests of
    // one run, out of each other's folders.
    folder_ = fs::temp_directory_path() / ("zorada_sheet_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Anything left under the same name by an earlier crashed run is cleared first, so the
    // directory counts below start from the sample alone.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // The non-ASCII file name puts Chinese path handling through both open and save.
    sample_ = folder_ / "模板.xlsx";
    sheet_test::writeSampleWorkbook(sample_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // folder_ is the per-test root, and sample_ is the only file in it before a test writes
  // anything.
  fs::path folder_, sample_;
};

TEST_F(WorkbookTest, TextAndNumbersWrittenAreReadBackByAnotherReader) {
  auto book = sheet::Workbook::open(sample_);
  auto& orders = book.sheet("订单");
  orders.setText(2, 1, "  第 1 年");      // over a styled number: the style stays
  orders.setText("F7", "9K  14K");        // a new cell in a new row
  orders.setText(1, 5, "tab\there\x01");  // a control character XML cannot carry
  orders.setNumber(3, 5, 47.5);
  orders.setNumber("E2", -3);
  orders.setText(2, 3, "0012");  // text over a formula: text it is
  book.save(folder_ / "out.xlsx");

  // Each fact reads "cell <sheet>!<ref> <type> <value> fmt=… bold=… border=…", where the type is s
  // for text, n for number or f for formula. Leading and inner spaces of the value are kept
  // verbatim.
  auto facts = readBack(folder_ / "out.xlsx");
  EXPECT_TRUE(facts.count("cell 订单!A2 s   第 1 年 fmt=0.0 bold=0 border=0"));
  EXPECT_TRUE(facts.count("cell 订单!F7 s 9K  14K fmt=General bold=0 border=0"));
  EXPECT_TRUE(facts.count("cell 订单!E3 n 47.5 fmt=General bold=0 border=0"));
  EXPECT_TRUE(facts.count("cell 订单!E2 n -3 fmt=General bold=0 border=0"));
  EXPECT_TRUE(facts.count("cell 订单!C2 s 0012 fmt=General bold=0 border=0"));
  // A1 and the second sheet are untouched, so these facts show that saving keeps unedited cells,
  // their styles and their padding spaces.
  EXPECT_TRUE(facts.count("cell 订单!A1 s 标题 fmt=General bold=1 border=1"));
  EXPECT_TRUE(facts.count("cell 说明!A1 s  说明  fmt=General bold=0 border=0"));

  auto again = sheet::Workbook::open(folder_ / "out.xlsx");
  auto& read = again.sheet("订单");
  // text(row, column) takes the row first, so (2, 1) is A2 and (1, 5) is E1.
  EXPECT_EQ(read.text(2, 1), "  第 1 年");
  // The test expects the exact string back, tab and \x01 included.
  EXPECT_EQ(read.text(1, 5), "tab\there\x01");
  EXPECT_EQ(read.text("A3"), "小计");  // a shared string with runs
  EXPECT_EQ(read.number(3, 5), 47.5);
  // C2 now holds text, so number() gives nullopt instead of parsing "0012" as 12.
  EXPECT_EQ(read.number(2, 3), std::nullopt);
  // F6 was never written; reading it gives the empty string rather than an error.
  EXPECT_EQ(read.text(6, 6), "");
  // sheetAt counts from 0, so index 1 is the second sheet.
  EXPECT_EQ(again.sheetAt(1).text(1, 1), " 说明 ");
}

// Values taken from grids: a plain number becomes a number cell, any other text a text cell, and
// the empty text leaves the cell as it was.
TEST_F(WorkbookTest, ValuesAreWrittenAsNumbersWhenTheyArePlainNumbers) {
  auto book = sheet::Workbook::open(sample_);
  auto& orders = book.sheet("订单");
  orders.setValue(3, 5, "47.5");
  // The surrounding spaces are ignored, and " -3 " is stored as the number -3.
  orders.setValue(2, 5, " -3 ");
  // A number followed by a unit is not a plain number, so it stays text.
  orders.setValue(4, 5, "12.5万");
  orders.setValue(5, 5, "U1");
  orders.setValue(1, 1, "");  // the title stays
  book.save(folder_ / "out.xlsx");

  auto facts = readBack(folder_ / "out.xlsx");
  EXPECT_TRUE(facts.count("cell 订单!E3 n 47.5 fmt=General bold=0 border=0"));
  EXPECT_TRUE(facts.count("cell 订单!E2 n -3 fmt=General bold=0 border=0"));
  EXPECT_TRUE(facts.count("cell 订单!E4 s 12.5万 fmt=General bold=0 border=0"));
  EXPECT_TRUE(facts.count("cell 订单!E5 s U1 fmt=General bold=0 border=0"));
  EXPECT_TRUE(facts.count("cell 订单!A1 s 标题 fmt=General bold=1 border=1"));
}

TEST_F(WorkbookTest, RowsCopiedAboveTheBlockCarryStylesMergesAndFormulas) {
  auto book = sheet::Workbook::open(sample_);
  // insertCopiedRows(first, last, at) copies rows 1 to 3 and inserts the copy at row 1. The
  // original block moves to rows 4 to 6, and every row below it moves down by 3.
  book.sheet("订单").insertCopiedRows(1, 3, 1);  // as the order cards do: the template block stays last
  book.save(folder_ / "out.xlsx");
  auto facts = readBack(folder_ / "out.xlsx");

  // Relative rows follow each copy (C2 =A2*B2, C5 =A5*B5). Absolute rows such as A$5 and $A$8 are
  // the same in the copy and in the block, so both point at the same moved cells. The row below,
  // now row 8, refers to C5 in the moved block.
  const char* expected[] = {
      // the copy in rows 1 to 3
      "cell 订单!A1 s 标题 fmt=General bold=1 border=1",
      "cell 订单!A2 n 5 fmt=0.0 bold=0 border=0",
      "cell 订单!C2 f =A2*B2 fmt=General bold=0 border=0",
      "cell 订单!D2 f =SUM(A$5:B2)+$A$8 fmt=General bold=0 border=0",
      "cell 订单!C3 f =SUM(C1:C2) fmt=General bold=0 border=0",
      "cell 订单!D3 f =C3*2 fmt=General bold=0 border=0",
      "height 订单!1 30",
      "height 订单!2 20",
      // the block itself, moved to rows 4 to 6
      "cell 订单!A4 s 标题 fmt=General bold=1 border=1",
      "cell 订单!A5 n 5 fmt=0.0 bold=0 border=0",
      "cell 订单!C5 f =A5*B5 fmt=General bold=0 border=0",
      "cell 订单!D5 f =SUM(A$5:B5)+$A$8 fmt=General bold=0 border=0",
      "cell 订单!C6 f =SUM(C4:C5) fmt=General bold=0 border=0",
      "cell 订单!D6 f =C6*2 fmt=General bold=0 border=0",
      "cell 订单!D7 f =C7*2 fmt=General bold=0 border=0",
      "height 订单!4 30",
      "height 订单!5 20",
      // the row below
      "cell 订单!A8 n 100 fmt=General bold=0 border=0",
      "cell 订单!C8 f =A8+C5 fmt=General bold=0 border=0",
      "merge 订单!A1:B1",
      "merge 订单!A3:B3",
      "merge 订单!A4:B4",
      "merge 订单!A6:B6",
      "merge 订单!A8:B9",
      "printarea 订单!$A$5:$D$8",
  };
  for (const char* line : expected) EXPECT_TRUE(facts.count(line)) << line;
  EXPECT_FALSE(facts.count(
      "cell 订单!D4 f =C4*2 fmt=General bold=0 border=0"));  // the shared formula's row 4 is empty in the copy
  EXPECT_FALSE(facts.count("merge 订单!A5:B6"));
  // 5 merges only: a merge reaching beyond the block is not copied
  int merges = 0;
  // Merges are counted by prefix, so any merge fact beyond the five listed breaks the total.
  for (const auto& line : facts) merges += line.starts_with("merge ");
  EXPECT_EQ(merges, 5);
}

TEST_F(WorkbookTest, ARowCopiedBelowItselfAgainAndAgainKeepsTheModelRowLast) {
  // As the manual-play export does: copy row 2, insert at 2, 3, 4 and write each copy.
  auto book = sheet::Workbook::open(sample_);
  auto& orders = book.sheet("订单");
  for (int k = 1; k <= 3; ++k) {
    // Worked through: k=1 inserts a copy of row 2 at row 2, pushing the model to 3. k=2 inserts a
    // copy of row 2 at row 3, and the model moves to 4. k=3 inserts at row 4, and the model moves
    // to 5, where B5 still holds 7.
    orders.insertCopiedRows(2, 2, k + 1);
    // Only column B of the copy just placed is overwritten, so A4 still carries the 5 that every
    // copy inherits.
    orders.setText(k + 1, 2, std::to_string(k));
  }
  book.save(folder_ / "out.xlsx");
  auto facts = readBack(folder_ / "out.xlsx");
  const char* expected[] = {
      "cell 订单!B2 s 1 fmt=General bold=0 border=0",
      "cell 订单!B3 s 2 fmt=General bold=0 border=0",
      "cell 订单!B4 s 3 fmt=General bold=0 border=0",
      "cell 订单!A4 n 5 fmt=0.0 bold=0 border=0",
      "cell 订单!C4 f =A4*B4 fmt=General bold=0 border=0",
      "cell 订单!B5 n 7 fmt=General bold=0 border=0",  // the model row, untouched, below the copies
      "cell 订单!C5 f =A5*B5 fmt=General bold=0 border=0",
      "cell 订单!C6 f =SUM(C1:C5) fmt=General bold=0 border=0",
      "cell 订单!A8 n 100 fmt=General bold=0 border=0",
      "height 订单!3 20",
      "height 订单!5 20",
      "merge 订单!A6:B6",
      "merge 订单!A8:B9",
  };
  for (const char* line : expected) EXPECT_TRUE(facts.count(line)) << line;
}

// Many copies inserted in one pass lay out the sheet as the same copies inserted one at a time:
// the card blocks above the template block, the order rows above the model row.
TEST_F(WorkbookTest, ManyCopiesInOnePassEqualOneCopyAtATime) {
  struct Case {
    int first, last, at, times;
  } cases[] = {{1, 3, 1, 3}, {2, 2, 2, 4}, {2, 2, 7, 2}, {1, 3, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + ":" + std::to_string(c.last) + " at " + std::to_string(c.at) + " x" +
                 std::to_string(c.times));
    auto single = sheet::Workbook::open(sample_);
    const int block = c.last - c.first + 1;
    // Each one-at-a-time insert lands block rows below the last one, so the copies follow each
    // other in order. For {2, 2, 7, 2} that means row 7, then row 8.
    for (int i = 0; i < c.times; ++i) single.sheet("订单").insertCopiedRows(c.first, c.last, c.at + i * block);
    single.save(folder_ / "single.xlsx");
    auto batch = sheet::Workbook::open(sample_);
    // The fourth argument is the number of copies. The last case passes 0, so the batch has to
    // equal a workbook saved without any insert.
    batch.sheet("订单").insertCopiedRows(c.first, c.last, c.at, c.times);
    batch.save(folder_ / "batch.xlsx");
    auto expected = readBack(folder_ / "single.xlsx");
    EXPECT_EQ(readBack(folder_ / "batch.xlsx"), expected);
    // This guard stops two empty or near-empty readBack results from passing as equal.
    EXPECT_GT(expected.size(), 20u);
  }
}

TEST_F(WorkbookTest, SavingDropsTheCalculationChainEverywhere) {
  auto book = sheet::Workbook::open(sample_);
  book.sheet("订单").insertCopiedRows(1, 3, 1);
  book.save(folder_ / "out.xlsx");
  // The saved package is read as raw parts, so the XML can be checked directly.
  auto package = sheet::Package::read(folder_ / "out.xlsx");
  EXPECT_FALSE(package.find("xl/calcChain.xml"));
  // Neither the content types nor the workbook relationships may still name the calculation chain
  // once its part is gone.
  EXPECT_EQ(package.find("[Content_Types].xml")->bytes.find("calcChain"), std::string::npos);
  EXPECT_EQ(package.find("xl/_rels/workbook.xml.rels")->bytes.find("calcChain"), std::string::npos);
  // fullCalcOnLoad asks the reader to recompute every formula on open, which stands in for the
  // dropped chain.
  EXPECT_NE(package.find("xl/workbook.xml")->bytes.find("fullCalcOnLoad=\"1\""), std::string::npos);
  EXPECT_TRUE(package.find("xl/workbook.xml")->bytes.starts_with("<?xml version=\"1.0\""));
  // After rows 1 to 3 are copied, the used range reaches column D and row 8, and the dimension
  // element has to say so.
  EXPECT_NE(package.find("xl/worksheets/sheet1.xml")->bytes.find("<dimension ref=\"A1:D8\""), std::string::npos);
}

TEST_F(WorkbookTest, SavingReplacesAnExistingFileWhole) {
  fs::path target = folder_ / "out.xlsx";
  // A plain text file stands in the target's place to show that it is replaced as a whole.
  std::ofstream(target) << "old contents";
  auto book = sheet::Workbook::open(sample_);
  book.sheet("订单").setText(1, 1, "新");
  book.save(target);
  EXPECT_EQ(sheet::Workbook::open(target).sheet("订单").text(1, 1), "新");
  // There are two entries: the sample and out.xlsx. No temporary file is left beside them.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2);  // no leftovers
}

TEST_F(WorkbookTest, AFailedSaveLeavesTheOldFileAndNothingElse) {
  fs::path target = folder_ / "out.xlsx";
  std::ofstream(target) << "old contents";
  auto book = sheet::Workbook::open(sample_);
  book.sheet("订单").setText(1, 1, "新");

  // The disk fills up while the workbook is written: files may grow to 100 bytes only.
  struct rlimit old;
  // RLIMIT_FSIZE caps the size of any file this process writes. SIGXFSZ is ignored, so a write
  // past the cap fails with an error instead of killing the test.
  getrlimit(RLIMIT_FSIZE, &old);
  auto oldSignal = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 100;
  setrlimit(RLIMIT_FSIZE, &small);
  try {
    // Writing the package goes past 100 bytes, so save has to throw.
    book.save(target);
    ADD_FAILURE() << "the save was reported as done";
  } catch (const sheet::Error& error) {
    EXPECT_EQ(error.kind(), sheet::Error::Kind::CannotWrite);
    EXPECT_NE(std::string(error.what()).find("无法写入文件"), std::string::npos) << error.what();
  }
  // The old limit and handler come back before any further file work, including the reads below
  // and TearDown.
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldSignal);

  // The failed save touched neither the old contents nor the folder: there is still no stray
  // temporary file.
  EXPECT_EQ(bytesOf(target), "old contents");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2);

  // A folder that does not exist: nothing appears under the name.
  fs::path nowhere = folder_ / "缺少的文件夹" / "out.xlsx";
  // The parent folder is missing, so save throws and no file appears under that name.
  EXPECT_THROW(book.save(nowhere), sheet::Error);
  EXPECT_FALSE(fs::exists(nowhere));
}

// A save killed before its rename leaves ".<name>.xlsx.XXXXXX" behind: the next save into the
// folder removes such files and nothing else.
TEST_F(WorkbookTest, ASaveRemovesTheTemporaryFilesOfKilledSaves) {
  // The stale names are a dot, a name ending in ".xlsx", a dot, then exactly six letters or
  // digits. The kept names each break one part of that: five or seven characters, ".xls", no
  // leading dot, a hyphen, no suffix at all, or a different shape.
  const std::vector<std::string> stale{".预测.xlsx.a1B2c3", ".out.xlsx.ZZZZZZ", ".a.xlsx.000000"};
  const std::vector<std::string> kept{".预测.xlsx.a1B2c",  ".预测.xlsx.a1B2c3d", ".预测.xls.a1B2c3", "预测.xlsx.a1B2c3",
                                      ".预测.xlsx.a1-2c3", ".预测.xlsx",         ".bashrc",          "notes.txt"};
  for (const auto& name : stale) std::ofstream(folder_ / name) << "half a workbook";
  for (const auto& name : kept) std::ofstream(folder_ / name) << "someone's file";
  // A directory that matches the pattern has to survive, so only files are removed.
  fs::create_directory(folder_ / ".dir.xlsx.abcdef");

  // The save goes to out.xlsx, yet stale files named for other workbooks in the folder are removed
  // as well.
  sheet::Workbook::open(sample_).save(folder_ / "out.xlsx");

  for (const auto& name : stale) EXPECT_FALSE(fs::exists(folder_ / name)) << name;
  for (const auto& name : kept) EXPECT_EQ(bytesOf(folder_ / name), "someone's file") << name;
  EXPECT_TRUE(fs::is_directory(folder_ / ".dir.xlsx.abcdef"));
  EXPECT_FALSE(readBack(folder_ / "out.xlsx").empty());
}

TEST_F(WorkbookTest, ErrorsNameWhatIsMissing) {
  struct Case {
    std::function<void()> action;
    sheet::Error::Kind kind;
    const char* words;
  } cases[] = {
      {[&] { sheet::Workbook::open(folder_ / "无此模板.xlsx"); }, sheet::Error::Kind::MissingTemplate,
       "找不到模板文件"},
      {[&] { sheet::Workbook::open(sample_).sheet("当前订单"); }, sheet::Error::Kind::NoSuchSheet,
       "没有工作表“当前订单”"},
      {[&] { sheet::Workbook::open(sample_).sheetAt(2); }, sheet::Error::Kind::NoSuchSheet, "没有第 3 个工作表"},
      {[&] {
         // Bytes that are not a zip archive make open fail as Unreadable rather than
         // MissingTemplate.
         std::ofstream(folder_ / "文本.xlsx") << "not a zip";
         sheet::Workbook::open(folder_ / "文本.xlsx");
       },
       sheet::Error::Kind::Unreadable, "无法读取工作簿文件"},
      {[&] { sheet::Workbook::open(sample_).sheetAt(0).setText("A0", "x"); }, sheet::Error::Kind::BadCell,
       "无效的单元格位置"},
      {[&] { sheet::Workbook::open(sample_).sheetAt(0).insertCopiedRows(3, 2, 1); }, sheet::Error::Kind::BadCell,
       "无法复制插入行"},
      {[&] { sheet::Workbook::open(sample_).sheetAt(0).insertCopiedRows(1, 3, 1, -1); }, sheet::Error::Kind::BadCell,
       "无法复制插入行"},
      {[&] { sheet::Workbook::open(sample_).sheetAt(0).insertCopiedRows(1, 7, 1, 1 << 20); },
       sheet::Error::Kind::BadCell, "无法复制插入行"},
  };
  // Each action has to throw sheet::Error of the expected kind, with the words somewhere in its
  // message. The insert cases reject first > last, a negative count, and 1 << 20 copies of seven
  // rows. The sheetAt(2) message counts from 1 even though the index starts at 0.
  for (const auto& c : cases) {
    try {
      c.action();
      ADD_FAILURE() << "no error for " << c.words;
    } catch (const sheet::Error& error) {
      EXPECT_EQ(error.kind(), c.kind) << error.what();
      EXPECT_NE(std::string(error.what()).find(c.words), std::string::npos) << error.what();
    }
  }
}

}  // namespace
