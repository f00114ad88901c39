/*
 * Tests the yearly report declaration for one company. Choosing a company loads its stored sheets,
 * with last year's balance sheet as the opening side. provisionalSave and submit then write the
 * year's three report tables, and only provisionalSave also carries the owners' equity into the
 * company's record. SetUp seeds two companies, makes year 2 current and fills figures whose two
 * totals are both 65. Later tests use flags, triggers, a second connection and hooked connections
 * to check three things: refusals write nothing, a failed save keeps the earlier stored year, and
 * a company's submission cannot fall between the save's flag check and its writes.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "ReportsFixture.h"
#include "reports/ReportDeclaration.h"
#include "support/CompanyProgram.h"
#include "support/Engines.h"
#include "support/HookedConnection.h"

namespace {

using reports_testing::ReportsFixture;
using reports_testing::Rows;
using reports_testing::rowsOf;
using testing_support::CompanyProgram;

class ReportDeclarationTest : public ReportsFixture {
 protected:
  void SetUp() override {
    // The second argument is the equity that equity() reads back. U2's 60 is the control figure
    // that no save of U1 may change.
    addCompany("U1", "50");
    addCompany("U2", "60");
    // Year 2 is current and the declaration below is for year 2, so saving is open until a flag or
    // another current year locks it.
    setCurrentYear("2");
    // Last year's stored sheet gives the opening side: capital 50, retained 6, net profit 4.
    storeRow("T资产负债表", "U1", "1", {"60", "", "", "", "", "", "", "", "", "", "", "", "", "50", "6", "4"});
    // This must come after storeRow so that the year-1 row fills the opening columns this test
    // relies on.
    declaration.chooseCompany(connection(), "U1");
    fillBalanced(declaration.set);
  }

  // This year's figures: net profit 5, closing equity 50 + 10 + 5 = 65, both sides 65.
  static void fillBalanced(reports::ReportSet& set) {
    set.Grid2.setText(1, 2, "5");
    set.Grid3.setText(2, 2, "65");
    set.Grid3.setText(9, 5, "50");
    // Recalculation derives the rest: closing retained profit is 6 + 4 = 10 and the year's net
    // profit is 5, from the profit statement, so both row-13 totals read 65. Tests that change
    // cells call it again before saving.
    reports::表格重算(set);
  }

  // Sets the company's flag column. The storage tests show that a flag of '1' locks
  // provisionalSave.
  void flag(const std::string& company, const std::string& value) {
    connection().execute("update 公司业务标志信息 set 财务标志=" + db::quote(value) +
                         " where 公司名称=" + db::quote(company));
  }

  // Declaration for year "2", matching the current year set in SetUp.
  reports::ReportDeclaration declaration{"2"};
};

// Returns the refusal's message, or "<not refused>" if the action returns normally. Any exception
// other than core::Refusal escapes and fails the test.
std::string refusalOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const core::Refusal& e) {
    return e.what();
  }
  return "<not refused>";
}

TEST_F(ReportDeclarationTest, ProvisionalSaveStoresTheYearAndCarriesTheEquityForward) {
  ASSERT_EQ(declaration.set.Grid3.text(13, 2), "65");
  ASSERT_EQ(declaration.set.Grid3.text(13, 5), "65");
  // Writes the year's rows from the grids, then sets the company's equity to the closing owners'
  // total.
  declaration.provisionalSave(connection());
  EXPECT_EQ(rowsOf(connection(), "select 现金,股东资本,利润留存,年度净利 from T资产负债表 where 经营年度='2'"),
            (Rows{{"65", "50", "10", "5"}}));
  EXPECT_EQ(rowsOf(connection(), "select 净利润 from T利润表 where 经营年度='2'"), (Rows{{"5"}}));
  EXPECT_EQ(equity("U1"), "65");
  EXPECT_EQ(equity("U2"), "60");
}

// Covers both ways a year is locked: the company's flag is set, or the declaration's year 2 is not
// the current year 3.
TEST_F(ReportDeclarationTest, ProvisionalSaveIsRefusedWhenLocked) {
  struct Case {
    std::string name, flagValue, currentYear;
  };
  const Case cases[] = {{"the company submitted", "1", "2"}, {"another year is current", "0", "3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    flag("U1", c.flagValue);
    setCurrentYear(c.currentYear);
    // Snapshot taken so the test can show that the refused save wrote no row.
    auto before = storedReports("U1");
    EXPECT_EQ(refusalOf([&] { declaration.provisionalSave(connection()); }),
              "报表提交完毕,不能再修改财务报表的任何数据!");
    EXPECT_EQ(storedReports("U1"), before);
    // Still SetUp's 50, so no carry-forward ran either.
    EXPECT_EQ(equity("U1"), "50");
  }
}

// The two shown totals must be equal as texts: "100.0" against "100", a trailing blank, and ""
// against "0" are refused, while "abc" equals "abc" and passes.
TEST_F(ReportDeclarationTest, SubmitComparesTheShownTotalsAsTexts) {
  struct Case {
    std::string assets, liabilities;
    bool accepted;
  };
  const Case cases[] = {{"100.0", "100", false}, {"100", "100 ", false}, {"65", "66", false},
                        {"", "0", false},        {"100", "100", true},   {"abc", "abc", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.assets + " / " + c.liabilities);
    // Clears the year's sheet so the row count shows whether this case wrote.
    connection().execute("delete from T资产负债表 where 经营年度='2'");
    // The totals are set without recalculating, so submit has to compare the shown cells and must
    // not recompute them.
    declaration.set.Grid3.setText(13, 2, c.assets);
    declaration.set.Grid3.setText(13, 5, c.liabilities);
    if (c.accepted) {
      declaration.submit(connection());
      EXPECT_EQ(database.scalar("select count(*) from T资产负债表 where 经营年度='2'"), "1");
    } else {
      EXPECT_EQ(refusalOf([&] { declaration.submit(connection()); }), "报表数据不正确,不平！");
      EXPECT_EQ(database.scalar("select count(*) from T资产负债表 where 经营年度='2'"), "0");
    }
  }
}

// Submit is not refused under the flag or in a non-current year, and it leaves both the equity and
// the flag as they were.
TEST_F(ReportDeclarationTest, SubmitSucceedsUnderTheFlagAndKeepsTheEquity) {
  flag("U1", "1");
  setCurrentYear("3");
  declaration.submit(connection());
  EXPECT_EQ(rowsOf(connection(), "select 现金,利润留存,年度净利 from T资产负债表 where 经营年度='2'"),
            (Rows{{"65", "10", "5"}}));
  EXPECT_EQ(equity("U1"), "50");
  EXPECT_EQ(database.scalar("select 财务标志 from 公司业务标志信息 where 公司名称='U1'"), "1");
}

// Runs all four orders of the two saves. The second save of each pair must replace the year's rows
// instead of adding to them.
TEST_F(ReportDeclarationTest, SavingTwiceLeavesOneRowPerTable) {
  const std::vector<std::function<void()>> saves{[&] { declaration.provisionalSave(connection()); },
                                                 [&] { declaration.submit(connection()); }};
  for (const auto& first : saves)
    for (const auto& second : saves) {
      first();
      // Sales 7 and cash 67 give net profit 7 and totals 50 + 10 + 7 = 67 on both sides, so a
      // second submit still balances and the stored figures differ from the first save's.
      declaration.set.Grid2.setText(1, 2, "7");
      reports::表格重算(declaration.set);
      declaration.set.Grid3.setText(2, 2, "67");
      reports::表格重算(declaration.set);
      second();
      for (const char* table : {"T综合费用明细表", "T利润表", "T资产负债表"})
        EXPECT_EQ(
            database.scalar(std::string("select count(*) from ") + table + " where 公司名称='U1' and 经营年度='2'"),
            "1")
            << table;
      EXPECT_EQ(database.scalar("select 净利润 from T利润表 where 经营年度='2'"), "7");
      // Last year's row is not touched.
      EXPECT_EQ(database.scalar("select count(*) from T资产负债表 where 经营年度='1'"), "1");
      // Restores the 65 figures for the next pair, whose first save must also replace the rows
      // left by this pair.
      fillBalanced(declaration.set);
    }
}

// Capital 70 and cash 85 balance at 70 + 10 + 5 = 85. Submit stores capital 70, but the equity
// stays at the 65 that the last provisionalSave wrote.
TEST_F(ReportDeclarationTest, ProvisionalSaveRecomputesTheEquityWhileSubmitKeepsIt) {
  declaration.submit(connection());
  EXPECT_EQ(equity("U1"), "50");
  declaration.provisionalSave(connection());
  EXPECT_EQ(equity("U1"), "65");
  declaration.set.Grid3.setText(9, 5, "70");
  declaration.set.Grid3.setText(2, 2, "85");
  reports::表格重算(declaration.set);
  declaration.submit(connection());
  EXPECT_EQ(equity("U1"), "65");
  EXPECT_EQ(database.scalar("select 股东资本 from T资产负债表 where 经营年度='2'"), "70");
}

// One way to make a save fail, and which save (submit or provisionalSave) to run against it.
struct Breakage {
  std::string name;
  std::string statement;  // run by a plain connection, as a database browser would
  bool submit;
};

// gtest calls this to print a parameter, so failures show the case's name.
void PrintTo(const Breakage& breakage, std::ostream* out) { *out << breakage.name; }

class SaveFailureTest : public ReportDeclarationTest, public ::testing::WithParamInterface<Breakage> {};

TEST_P(SaveFailureTest, LeavesTheStoredYearAndTheEquityAsTheyWere) {
  ZORADA_SKIP_ON_SERVER();
  // An earlier save of the year, which a failed save must not lose.
  declaration.provisionalSave(connection());
  auto before = storedReports("U1");
  ASSERT_EQ(before.size(), 4u);
  ASSERT_EQ(equity("U1"), "65");

  // Installs the failing trigger through a separate program connection to the database file.
  CompanyProgram(database.dataPath() / "zaz.mdf").exec(GetParam().statement);
  // New figures (sales 9, cash 69) make any partly written save visible against the snapshot.
  declaration.set.Grid2.setText(1, 2, "9");
  declaration.set.Grid3.setText(2, 2, "69");
  reports::表格重算(declaration.set);
  // Each trigger raises an abort. The balance-sheet triggers stop the third table's insert, after
  // the other two tables were written in the same save. The company-table trigger stops the equity
  // update.
  EXPECT_THROW(GetParam().submit ? declaration.submit(connection()) : declaration.provisionalSave(connection()),
               db::Error);

  EXPECT_EQ(storedReports("U1"), before);
  EXPECT_EQ(equity("U1"), "65");
  // No transaction was left open: the next action begins its own.
  CompanyProgram(database.dataPath() / "zaz.mdf").exec("DROP TRIGGER IF EXISTS 拒绝");
  declaration.submit(connection());
  EXPECT_EQ(database.scalar("select 净利润 from T利润表 where 经营年度='2'"), "9");
}

INSTANTIATE_TEST_SUITE_P(
    Saves, SaveFailureTest,
    ::testing::Values(
        Breakage{"ThirdAppendOfAProvisionalSave",
                 "CREATE TRIGGER 拒绝 BEFORE INSERT ON T资产负债表 BEGIN SELECT RAISE(ABORT, '磁盘已满'); END", false},
        Breakage{"ThirdAppendOfASubmit",
                 "CREATE TRIGGER 拒绝 BEFORE INSERT ON T资产负债表 BEGIN SELECT RAISE(ABORT, '磁盘已满'); END", true},
        Breakage{"CarryForward",
                 "CREATE TRIGGER 拒绝 BEFORE UPDATE ON 公司信息 BEGIN SELECT RAISE(ABORT, '磁盘已满'); END", false}),
    [](const auto& info) { return info.param.name; });

TEST_F(ReportDeclarationTest, ACompanySubmittingDuringTheSaveCannotSlipBetweenCheckAndWrites) {
  ZORADA_SKIP_ON_SERVER();
  // The company's program has set its flag in a transaction that it commits while the teacher's
  // save waits for the write lock: the save must see the flag and write nothing.
  CompanyProgram company(database.dataPath() / "zaz.mdf");
  // The company holds the write lock with its flag already set to 1, but not yet committed.
  company.exec("BEGIN IMMEDIATE");
  company.exec("update 公司业务标志信息 set 财务标志='1' where 公司名称='U1'");
  std::thread committer;
  std::string commitError;
  testing_support::HookedConnection teacher(connection());
  // The hook runs as the teacher's save starts its transaction. The thread commits the company's
  // change 200 ms later, while the save waits for the lock.
  teacher.beforeBegin([&] {
    committer = std::thread([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      try {
        company.exec("COMMIT");
      } catch (const std::exception& e) {
        commitError = e.what();
      }
    });
  });
  auto before = storedReports("U1");
  std::string refusal = refusalOf([&] { declaration.provisionalSave(teacher); });
  // If the hook never fired, the company's transaction is committed here so that it is not left
  // open.
  if (committer.joinable()) {
    committer.join();
  } else {
    company.exec("COMMIT");
  }
  // The company's commit itself must not fail.
  EXPECT_EQ(commitError, "");
  EXPECT_EQ(refusal, "报表提交完毕,不能再修改财务报表的任何数据!");
  EXPECT_EQ(storedReports("U1"), before);
  EXPECT_EQ(equity("U1"), "50");
  EXPECT_EQ(database.scalar("select 财务标志 from 公司业务标志信息 where 公司名称='U1'"), "1");
}

// The other order: the save has read the company's row when the company submits through a
// connection of its own (a second ODBC connection to the file in the ODBC run, a second server
// session on a server). The submission waits until the save has committed, so the save's check
// stays true for its writes.
TEST_F(ReportDeclarationTest, ACompanySubmittingAfterTheCheckWaitsForTheSave) {
  auto company = database.openNew();
  std::atomic<bool> saveCommitted = false;
  std::atomic<bool> submissionWaited = false;
  std::string submissionError;
  std::thread submission;
  testing_support::HookedConnection teacher(connection());
  // The hook fires once the save has read the flag. The submission then starts on its own
  // connection and tries to update the same row.
  teacher.after("select 财务标志", [&] {
    submission = std::thread([&] {
      try {
        company->execute("update 公司业务标志信息 set 财务标志='1' where 公司名称='U1'");
        // True only if the update returned after the 300 ms pause below had ended, that is, after
        // it was held back by the save.
        submissionWaited = saveCommitted.load();
      } catch (const std::exception& e) {
        submissionError = e.what();
      }
    });
    // Time for the submission to reach the save's lock.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    saveCommitted = true;
  });
  declaration.provisionalSave(teacher);
  submission.join();
  EXPECT_EQ(submissionError, "");
  EXPECT_TRUE(submissionWaited);
  // The save went through with the flag still unset when it was read, so the equity became 65.
  EXPECT_EQ(equity("U1"), "65");
  EXPECT_EQ(database.scalar("select 财务标志 from 公司业务标志信息 where 公司名称='U1'"), "1");
}

}  // namespace
