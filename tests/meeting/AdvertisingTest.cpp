/*
 * Checks the console's advertising entry: laying out the grid, loading one company's stored
 * amounts for a year into it, and submitting it. Submitting checks each amount cell, writes the
 * amounts and gives the company a stamp, and a refusal or a failed stamp must leave both amounts
 * and stamp as they were. Stamps are the largest nonzero stamp plus one, so the first is 2.
 * Several tests open a second connection or a raw SQLite handle on the same file. They check that
 * a submission waits for another writer's open transaction and takes the next stamp, and that
 * amounts another program wrote after loading are reported and not overwritten.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "MeetingData.h"
#include "core/Refusal.h"
#include "meeting/Advertising.h"
#include "support/CompanyProgram.h"
#include "support/Engines.h"
#include "support/HookedConnection.h"

namespace {

using meeting_testing::MeetingData;
using testing_support::Rows;
using testing_support::rowsOf;

// Snapshot of U1's year-2 amounts in market order, taken before and after a submission to show
// whether anything was written.
const char* const kSelectAmounts = "select 市场,P1,P2,P3,P4 from 广告费 where 公司='U1' and 年度='2' order by 市场";

// Each test gets its own temporary database prepared through MeetingData for six companies and
// year 2; the stamp tests below expect every stamp to read 0 until a company submits.
class AdvertisingTest : public ::testing::Test {
 protected:
  // data is built on database's connection, so database must be declared before data, as it is
  // below.
  AdvertisingTest() : data(database.connection()) {
    data.flags(6);
    data.zeroAdvertising(6, "2");
  }
  db::Connection& connection() { return database.connection(); }
  // Lays the grid out before filling it, since 数据分布 writes into the rows and columns 广告表初始化
  // created; the stored amounts 数据分布 returns are dropped here.
  core::TextGrid loaded(const std::string& company) {
    core::TextGrid grid;
    meeting::广告表初始化(grid);
    meeting::数据分布(connection(), grid, company, "2");
    return grid;
  }
  // Reads the stamp as text; "0" is what the tests expect before any submission and after a
  // refused one.
  std::string stampOf(const std::string& company) {
    return database.scalar("select 广告投递时间 from 公司业务标志信息 where 公司名称='" + company + "'");
  }

  testing_support::TempDatabase database;
  MeetingData data;
};

// Starting from a 2×2 grid holding text shows that the layout replaces both size and contents
// rather than adding to them.
TEST(AdvertisingGrid, LayoutClearsTheGridAndMarksOnlyAmountsEditable) {
  core::TextGrid grid(2, 2);
  grid.setText(1, 1, "old");
  meeting::广告表初始化(grid);
  ASSERT_EQ(grid.rows(), 6);
  ASSERT_EQ(grid.columns(), 5);
  EXPECT_EQ(grid.fixedRows, 1);
  EXPECT_EQ(grid.fixedColumns, 1);
  const std::vector<std::string> header{"市场", "P1", "P2", "P3", "P4"};
  const std::vector<std::string> markets{"", "本地", "区域", "国内", "亚洲", "国际"};
  for (int c = 0; c < 5; ++c) EXPECT_EQ(grid.text(0, c), header[c]);
  // The market column is laid out wider than the product columns.
  EXPECT_GT(grid.columnWidths[0], grid.columnWidths[1]);
  const core::Rgb grey{224, 224, 224};
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 5; ++c) {
      const auto& cell = grid.cell(r, c);
      EXPECT_EQ(cell.align, core::Align::Center);
      // Only the 5×4 block of amounts is editable; the header row and the market column are not.
      bool amount = r > 0 && c > 0;
      EXPECT_EQ(cell.editable, amount) << r << "," << c;
      if (r > 0 && c == 0) {
        EXPECT_EQ(cell.text, markets[r]);
      }
      if (amount) {
        EXPECT_EQ(cell.text, "") << r << "," << c;
        // Amount cells of 区域 and 亚洲 (rows 2 and 4) are grey and the others have no background,
        // banding alternate markets.
        EXPECT_EQ(cell.background, (r == 2 || r == 4) ? std::optional(grey) : std::nullopt) << r << "," << c;
      }
    }
}

TEST_F(AdvertisingTest, LoadsEachMarketIntoItsRowAndBlanksZeros) {
  // Removes the fixture's rows, so the only stored rows are the ones written below.
  connection().execute("delete from 广告费 where 公司='U1' and 年度='2'");
  // Rows stored out of market order, and no row for 区域.
  data.advertise("U1", "国际", "2", {"5", "0", "0", "1"});
  data.advertise("U1", "国内", "2", {"0", "0", "2", "0"});
  data.advertise("U1", "本地", "2", {"0", "3.5", "0", "10"});
  data.advertise("U1", "亚洲", "3", {"9", "9", "9", "9"});  // another year
  data.advertise("U1", "区域", "1", {"9", "9", "9", "9"});  // another year
  data.setAmount("U2", "亚洲", "2", "P1", "8");             // another company
  auto grid = loaded("U1");
  const std::vector<std::vector<std::string>> expected{{"本地", "", "3.5", "", "10"},
                                                       {"区域", "", "", "", ""},
                                                       {"国内", "", "", "2", ""},
                                                       {"亚洲", "", "", "", ""},
                                                       {"国际", "5", "", "", "1"}};
  // Rows 1 to 5 follow the fixed market order whatever order the rows were stored in; the missing
  // 区域 row shows blanks, stored zeros show as empty text, and other years' and U2's rows stay out.
  for (int r = 1; r <= 5; ++r)
    for (int c = 0; c < 5; ++c) EXPECT_EQ(grid.text(r, c), expected[r - 1][c]) << r << "," << c;

  // Submitting unchanged keeps each market's amounts where they were (zeros as the empty text).
  meeting::submitAdvertising(connection(), grid, "U1", "2");
  // Ordering by P4 gives 国内 (0), 国际 (1), 本地 (10); no 区域 row appears, so a market with no stored
  // row that is left blank is not inserted.
  EXPECT_EQ(rowsOf(connection(), "select 市场,P1,P2,P3,P4 from 广告费 where 公司='U1' and 年度='2' order by P4"),
            (Rows{{"国内", "0", "0", "2", "0"}, {"国际", "5", "0", "0", "1"}, {"本地", "0", "3.5", "0", "10"}}));
}

// Cells are checked row by row and, within a row, column by column; the first bad cell's refusal
// text is what is thrown.
TEST_F(AdvertisingTest, RefusalsNameTheFirstBadCellAndWriteNothing) {
  struct Case {
    std::vector<std::tuple<int, int, std::string>> cells;
    std::string refusal;  // "" when accepted
  } cases[] = {
      {{{1, 1, "abc"}}, meeting::kNotANumber},
      {{{3, 4, "-1"}}, meeting::kNegativeAmount},
      {{{1, 2, "1.2.3"}}, meeting::kNotANumber},
      {{{1, 2, "3abc"}}, meeting::kNotANumber},
      {{{1, 2, "-1"}, {2, 1, "abc"}}, meeting::kNegativeAmount},  // row 1 before row 2
      {{{2, 3, "x"}, {2, 4, "-5"}}, meeting::kNotANumber},        // column 3 before column 4
      {{{1, 1, "3.5"}, {2, 2, ""}, {3, 3, "0"}, {4, 4, " 4 "}, {5, 1, "-0"}}, ""},
  };
  for (const auto& c : cases) {
    // A fresh database per case, so a refused case can leave no stamp or amount behind for the
    // next one.
    testing_support::TempDatabase fresh;
    MeetingData freshData(fresh.connection());
    freshData.flags(2);
    freshData.zeroAdvertising(2, "2");
    // A stored 7 in 本地 P1 lets the accepted case show the typed 3.5 replacing it and the refused
    // cases show it surviving.
    freshData.setAmount("U1", "本地", "2", "P1", "7");
    core::TextGrid grid;
    meeting::广告表初始化(grid);
    meeting::数据分布(fresh.connection(), grid, "U1", "2");
    for (const auto& [r, col, text] : c.cells) grid.setText(r, col, text);
    auto before = rowsOf(fresh.connection(), kSelectAmounts);
    if (c.refusal.empty()) {
      // Blanks, "0", a number with surrounding spaces and "-0" are all accepted; the first stamp
      // in a fresh contest is 2, and that is the return value.
      EXPECT_EQ(meeting::submitAdvertising(fresh.connection(), grid, "U1", "2"), 2);
      EXPECT_EQ(fresh.scalar("select P1 from 广告费 where 公司='U1' and 年度='2' and 市场='本地'"), "3.5");
      continue;
    }
    try {
      meeting::submitAdvertising(fresh.connection(), grid, "U1", "2");
      // Reached only if the submission did not throw.
      ADD_FAILURE() << "accepted " << std::get<2>(c.cells[0]);
    } catch (const core::Refusal& refusal) {
      EXPECT_EQ(std::string(refusal.what()), c.refusal);
    }
    // A refusal writes no amount, not even the valid cells typed beside the bad one, and leaves
    // the stamp at 0.
    EXPECT_EQ(rowsOf(fresh.connection(), kSelectAmounts), before);
    EXPECT_EQ(fresh.scalar("select 广告投递时间 from 公司业务标志信息 where 公司名称='U1'"), "0");
  }
}

// Each stamp is one more than the largest nonzero stamp, or 2 when none is set: in the last case
// U2 gets 2, U5 gets 3, then U2 resubmits and takes 3+1=4 in place of its own 2.
TEST_F(AdvertisingTest, StampsCountUpFromTwoAndALaterSubmissionGetsTheLargerStamp) {
  struct Case {
    std::vector<std::string> submissions;
    std::vector<std::pair<std::string, std::string>> stamps;
  } cases[] = {
      {{"U1"}, {{"U1", "2"}, {"U2", "0"}}},
      {{"U1", "U3"}, {{"U1", "2"}, {"U3", "3"}}},
      {{"U5", "U2"}, {{"U5", "2"}, {"U2", "3"}}},
      {{"U2", "U5", "U2"}, {{"U2", "4"}, {"U5", "3"}}},
  };
  for (const auto& c : cases) {
    testing_support::TempDatabase fresh;
    MeetingData freshData(fresh.connection());
    freshData.flags(6);
    freshData.zeroAdvertising(6, "2");
    // Within a case each return value must exceed the one before.
    double last = 0;
    for (const auto& company : c.submissions) {
      core::TextGrid grid;
      meeting::广告表初始化(grid);
      meeting::数据分布(fresh.connection(), grid, company, "2");
      double stamp = meeting::submitAdvertising(fresh.connection(), grid, company, "2");
      EXPECT_GT(stamp, last);
      last = stamp;
    }
    for (const auto& [company, stamp] : c.stamps)
      EXPECT_EQ(fresh.scalar("select 广告投递时间 from 公司业务标志信息 where 公司名称='" + company + "'"), stamp)
          << company;
  }
}

// Dropping the flag table makes the stamp step fail after the grid was accepted; the 6 typed into
// 本地 P1 must not be stored, so amounts and stamp are written together or not at all.
TEST_F(AdvertisingTest, AFailedStampLeavesTheAmountsUnwritten) {
  auto grid = loaded("U1");
  grid.setText(1, 1, "6");
  auto before = rowsOf(connection(), kSelectAmounts);
  connection().execute("drop table 公司业务标志信息");
  EXPECT_THROW(meeting::submitAdvertising(connection(), grid, "U1", "2"), db::Error);
  EXPECT_EQ(rowsOf(connection(), kSelectAmounts), before);
}

// A company's program holds its write transaction, stamp taken, while the console submits: the
// console must see that stamp and take the next one, not the same.
TEST_F(AdvertisingTest, SubmissionWaitsForACompanysStampInProgress) {
  ZORADA_SKIP_ON_SERVER();
  sqlite3* company = nullptr;
  // A raw SQLite handle on the same data file plays the company's program, outside the console's
  // db layer.
  ASSERT_EQ(sqlite3_open((database.dataPath() / "zaz.mdf").c_str(), &company), SQLITE_OK);
  sqlite3_busy_timeout(company, 30000);
  // begin immediate takes the write lock at once; the update gives U2 the next stamp (no nonzero
  // stamp yet, so ifnull(null,1)+1 = 2) and the transaction is left open.
  ASSERT_EQ(
      sqlite3_exec(company,
                   "begin immediate; update 公司业务标志信息 set 广告投递时间=(select ifnull(max(广告投递时间),1)+1 "
                   "from 公司业务标志信息 where 广告投递时间<>0) where 公司名称='U2'",
                   nullptr, nullptr, nullptr),
      SQLITE_OK);

  // A separate connection, so the console's submission contends for the file lock with the
  // company's handle.
  auto console = database.openNew();
  core::TextGrid grid;
  meeting::广告表初始化(grid);
  meeting::数据分布(*console, grid, "U1", "2");
  double consoleStamp = 0;
  std::string consoleError;
  std::thread submit([&] {
    try {
      consoleStamp = meeting::submitAdvertising(*console, grid, "U1", "2");
    } catch (const std::exception& e) {
      consoleError = e.what();
    }
  });
  // Give the submission time to reach the company's lock before the company commits.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // Committing releases the lock, so the console can now read U2's 2 and take 3; had it read the
  // stamps before this commit, it would have taken 2 as well.
  EXPECT_EQ(sqlite3_exec(company, "commit", nullptr, nullptr, nullptr), SQLITE_OK);
  submit.join();
  sqlite3_close(company);

  EXPECT_EQ(consoleError, "");
  // The console's stamp comes after the company's, and U2 keeps the 2 it took.
  EXPECT_EQ(consoleStamp, 3);
  EXPECT_EQ(stampOf("U2"), "2");
  EXPECT_EQ(stampOf("U1"), "3");
}

// A company's program writes amounts after the teacher's grid was loaded: the submission writes
// nothing and names what changed; the changed cells then show the program's amounts, the
// teacher's other cells stay, and a submission of the grid as it now stands goes through.
TEST_F(AdvertisingTest, AmountsAnotherProgramWroteAfterLoadingAreNeverOverwrittenUnseen) {
  ZORADA_SKIP_ON_SERVER();
  // 国内 P1 holds 2 when the grid is loaded, so the program's later blank shows as a change from 2
  // to 0.
  connection().execute("update 广告费 set P1='2' where 公司='U1' and 年度='2' and 市场='国内'");
  core::TextGrid grid;
  meeting::广告表初始化(grid);
  // The loaded snapshot is what the submission later compares with the stored rows.
  const meeting::StoredAmounts loadedAmounts = meeting::数据分布(connection(), grid, "U1", "2");
  grid.setText(1, 2, "3");  // 本地 P2, typed by the teacher
  grid.setText(2, 1, "1");  // 区域 P1, typed by the teacher too

  // The company program writes through its own connection after the load, changing 区域 P1, which
  // the teacher also typed, and 国内 P1, which the grid left as loaded.
  testing_support::CompanyProgram company(database.dataPath() / "zaz.mdf");
  company.exec("update 广告费 set P1='5' where 公司='U1' and 年度='2' and 市场='区域'");
  // An empty stored amount counts as 0 in the change report below.
  company.exec("update 广告费 set P1='' where 公司='U1' and 年度='2' and 市场='国内'");
  const Rows written = rowsOf(connection(), kSelectAmounts);
  const std::string stamp = stampOf("U1");

  try {
    // Passing the snapshot has the submission compare the stored rows with it first and throw
    // AdvertisingChanged on any difference.
    meeting::submitAdvertising(connection(), grid, "U1", "2", &loadedAmounts);
    FAIL() << "submitted over the program's amounts";
  } catch (const meeting::AdvertisingChanged& changed) {
    ASSERT_EQ(changed.changes.size(), 2u);
    EXPECT_EQ(meeting::changedElsewhereQuestion("U1", changed),
              "U1的广告费在载入后已被其他程序修改：\n区域 P1 由 0 改为 5\n国内 P1 由 2 改为 0\n"
              "表格中已显示其他程序写入的金额，其余金额保持您的输入。现在提交吗？");
    // Nothing written and no new stamp: the refusal comes before either step.
    EXPECT_EQ(rowsOf(connection(), kSelectAmounts), written);
    EXPECT_EQ(stampOf("U1"), stamp);

    // Copies the program's amounts into just the changed cells of the grid.
    meeting::takeChangedAmounts(grid, changed);
    EXPECT_EQ(grid.text(2, 1), "5");  // the program's amount replaces the teacher's 1
    EXPECT_EQ(grid.text(3, 1), "");   // 0 shows empty
    EXPECT_EQ(grid.text(1, 2), "3");  // the teacher's other typing stays
    // The stored amounts carried by the exception become the new snapshot, so this submission
    // finds no difference and writes.
    meeting::submitAdvertising(connection(), grid, "U1", "2", &changed.stored);
  }
  EXPECT_EQ(database.scalar("select P1 from 广告费 where 公司='U1' and 年度='2' and 市场='区域'"), "5");
  EXPECT_EQ(database.scalar("select P2 from 广告费 where 公司='U1' and 年度='2' and 市场='本地'"), "3");
  EXPECT_NE(stampOf("U1"), stamp);
}

// Two connections of the console's kind (two ODBC connections to one file in the ODBC run) submit
// at once: the first holds its transaction open after taking its stamp, and the second must wait
// for it and take the next number.
TEST_F(AdvertisingTest, TwoSubmissionsAtOnceTakeDifferentStamps) {
  // Two more connections to the same file, one for each submission.
  auto first = database.openNew();
  auto second = database.openNew();
  core::TextGrid gridU1 = loaded("U1"), gridU2 = loaded("U2");
  // Atomics, because these flags are written on one thread and read on another.
  std::atomic<bool> firstCommitted = false;
  std::atomic<bool> secondWaited = false;
  std::thread secondSubmission;
  std::string secondError;
  double secondStamp = 0;
  // Wraps the first connection so that the callback runs after its statement starting with select
  // 广告投递时间, while its transaction is still open.
  testing_support::HookedConnection paused(*first);
  paused.after("select 广告投递时间", [&] {
    secondSubmission = std::thread([&] {
      try {
        secondStamp = meeting::submitAdvertising(*second, gridU2, "U2", "2");
        // True only if the second submission returned after the flag was set, meaning it waited
        // for the first one's lock instead of reading the same maximum.
        secondWaited = firstCommitted.load();
      } catch (const std::exception& e) {
        secondError = e.what();
      }
    });
    // Time for the second submission to reach the first one's lock.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Set before the hook returns, so before the first submission can commit; a second submission
    // that waits cannot finish before this point.
    firstCommitted = true;
  });
  // Runs on this thread, with the hook firing inside it; the second thread is joined once this
  // returns.
  double firstStamp = meeting::submitAdvertising(paused, gridU1, "U1", "2");
  secondSubmission.join();
  EXPECT_EQ(secondError, "");
  EXPECT_TRUE(secondWaited);
  // No stamps existed before, so the first takes 2 and the second 3.
  EXPECT_EQ(firstStamp, 2);
  EXPECT_EQ(secondStamp, 3);
  EXPECT_EQ(stampOf("U1"), "2");
  EXPECT_EQ(stampOf("U2"), "3");
}

}  // namespace
