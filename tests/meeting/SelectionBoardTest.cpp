/*
 * Checks 显示订单数据 and 取单 on a TempDatabase without any window. 显示订单数据 turns one year, market and
 * product into a list with a heading row. 取单 reads the typed company cells and refuses unknown
 * codes before anything is written. Otherwise it stores each code trimmed and in upper case and
 * writes the normalized text back into the list. The fixture writes three 本地 P2 orders of year 2
 * out of number order, plus one order each of another product, market and year that must never
 * appear or change.
 */
#include <gtest/gtest.h>

#include <set>

#include "MeetingData.h"
#include "core/Refusal.h"
#include "meeting/SelectionBoard.h"
#include "support/CompanyProgram.h"
#include "support/Engines.h"

namespace {

using meeting_testing::MeetingData;
using testing_support::Rows;
using testing_support::rowsOf;

// Sorted by number, so indices are stable: 1L-P2-01 first, then 2L-P1-01, then 2L-P2-01.
const char* const kAssignments = "select 订单号,选择公司 from 市场订单 order by 订单号";

class SelectionBoardTest : public ::testing::Test {
 protected:
  SelectionBoardTest() : data(database.connection()) {
    // Order 03 is inserted first to show that the list sorts by number. Only order 01 starts
    // taken, by U1.
    data.order("2L-P2-03", "P2", "21", "本地", "2", "", "1", "1");
    data.order("2L-P2-01", "P2", "10", "本地", "2", "U1", "1", "");
    data.order("2L-P2-02", "P2", "15", "本地", "2", "", "", "1");
    data.order("2L-P1-01", "P1", "9", "本地", "2", "U2");  // another product
    data.order("2R-P2-01", "P2", "9", "区域", "2", "U3");  // another market
    data.order("1L-P2-01", "P2", "9", "本地", "1", "U4");  // another year
  }
  db::Connection& connection() { return database.connection(); }

  testing_support::TempDatabase database;
  MeetingData data;
  // U1 to U6 are the valid codes.
  const std::vector<std::string> companies = core::companyCodes(6);
};

TEST_F(SelectionBoardTest, OrderListOfOneMarketAndProduct) {
  // Four rows: the headings plus the three 本地 P2 orders of year 2, with the other product, market
  // and year left out.
  auto list = meeting::显示订单数据(connection(), "2", "本地", "P2");
  ASSERT_EQ(list.rows(), 4);
  ASSERT_EQ(list.columns(), 8);
  EXPECT_EQ(list.fixedRows, 1);
  // condition2 "1" shows as 9K, condition3 "1" as 14K, and both as "9K + 14K".
  const Rows expected{{"订单号", "数量", "单价", "总额", "账期", "交货期", "认证", "公司"},
                      {"2L-P2-01", "2", "5", "10", "2", "", "9K", "U1"},
                      {"2L-P2-02", "2", "5", "15", "2", "", "14K", ""},
                      {"2L-P2-03", "2", "5", "21", "2", "", "9K + 14K", ""}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 8; ++c) {
      EXPECT_EQ(list.text(r, c), expected[r][c]) << r << "," << c;
      // Only company cells below the headings are editable.
      EXPECT_EQ(list.cell(r, c).editable, r > 0 && c == meeting::kOrderCompany) << r << "," << c;
    }
  // Large type read from a distance: every column as wide as its longest text.
  EXPECT_EQ(list.columnWidths, (std::vector<int>{1650, 840, 840, 930, 840, 1050, 1440, 1260}));
  // Year 3 has no orders, so only the heading row remains.
  EXPECT_EQ(meeting::显示订单数据(connection(), "3", "本地", "P2").rows(), 1);
}

TEST_F(SelectionBoardTest, TakingOrdersStoresNormalizedCodesOrRefusesUnknownOnes) {
  struct Case {
    std::array<std::string, 3> typed;  // company cells of orders 01, 02, 03
    std::string refusal;               // "" when saved
    Rows stored;
  } cases[] = {
      {{"U1", "u4 ", " u6"},
       "",
       {{"1L-P2-01", "U4"},
        {"2L-P1-01", "U2"},
        {"2L-P2-01", "U1"},
        {"2L-P2-02", "U4"},
        {"2L-P2-03", "U6"},
        {"2R-P2-01", "U3"}}},
      {{"", "U2", ""},
       "",
       {{"1L-P2-01", "U4"},
        {"2L-P1-01", "U2"},
        {"2L-P2-01", ""},
        {"2L-P2-02", "U2"},
        {"2L-P2-03", ""},
        {"2R-P2-01", "U3"}}},
      {{"", "U2", "U9"}, "订单2L-P2-03的公司“U9”不是本次比赛的公司", {}},
      {{"u7 ", "U2", ""}, "订单2L-P2-01的公司“u7 ”不是本次比赛的公司", {}},
      {{"U1", "S1", ""}, "订单2L-P2-02的公司“S1”不是本次比赛的公司", {}},
  };
  const Rows before = rowsOf(connection(), kAssignments);
  for (const auto& c : cases) {
    // A saved case changes the assignments, so each case starts again from U1 on order 01 only,
    // matching before.
    connection().execute("update 市场订单 set 选择公司='' where 订单号 like '2L-P2-%'");
    connection().execute("update 市场订单 set 选择公司='U1' where 订单号='2L-P2-01'");
    auto list = meeting::显示订单数据(connection(), "2", "本地", "P2");
    for (int r = 1; r <= 3; ++r) list.setText(r, meeting::kOrderCompany, c.typed[r - 1]);
    if (c.refusal.empty()) {
      meeting::取单(connection(), list, companies);
      EXPECT_EQ(rowsOf(connection(), kAssignments), c.stored);
      // The list's row r is order 0r, which stands at index r+1 in the sorted rows.
      for (int r = 1; r <= 3; ++r) EXPECT_EQ(list.text(r, meeting::kOrderCompany), c.stored[r + 1][1]);
      continue;
    }
    try {
      meeting::取单(connection(), list, companies);
      ADD_FAILURE() << "saved " << c.refusal;
    } catch (const core::Refusal& refusal) {
      EXPECT_EQ(std::string(refusal.what()), c.refusal);
    }
    // A refusal leaves the assignments as they were before the loop.
    EXPECT_EQ(rowsOf(connection(), kAssignments), before);
  }
  // Typed on the cards, the refusal names the card too (row r is card r).
  auto list = meeting::显示订单数据(connection(), "2", "本地", "P2");
  list.setText(3, 7, "U9");
  try {
    // The true argument makes the refusal name the card.
    meeting::取单(connection(), list, companies, true);
    ADD_FAILURE() << "saved";
  } catch (const core::Refusal& refusal) {
    EXPECT_EQ(std::string(refusal.what()), "第3张卡片：订单2L-P2-03的公司“U9”不是本次比赛的公司");
  }
}

// A board of more orders than one statement takes: every typed company is stored, and only the
// orders whose company changed are written (a company's program logs each write of 选择公司).
TEST(SelectionBoardWrites, OnlyChangedOrdersAreWrittenWhateverTheBoardSize) {
  ZORADA_SKIP_ON_SERVER();
  testing_support::TempDatabase database;
  auto& c = database.connection();
  MeetingData data(c);
  const auto companies = core::companyCodes(16);
  // Numbers 1001 to 1450 sort as text in the same order as k, so list row r is order k=r. Every
  // third order starts taken by U(1+k%16); k=3 gives U4.
  for (int k = 1; k <= 450; ++k) {
    const std::string number = "6L-P1-" + std::to_string(1000 + k);
    data.order(number, "P1", "5", "本地", "6", k % 3 == 0 ? "U" + std::to_string(1 + k % 16) : "");
  }
  // The trigger is created through the company's connection and logs each update of 选择公司, so the
  // log counts writes.
  testing_support::CompanyProgram company(database.dataPath() / "zaz.mdf");
  company.exec(
      "create table 写入记录(订单号 text); create trigger 记录写入 after update of 选择公司 on 市场订单 "
      "begin insert into 写入记录 values(new.订单号); end");

  auto list = meeting::显示订单数据(c, "6", "本地", "P1");
  // The headings plus 450 orders.
  ASSERT_EQ(list.rows(), 451);
  std::set<std::string> changed;
  for (int r = 1; r < list.rows(); ++r) {
    const std::string now = list.text(r, meeting::kOrderCompany);
    // Every fifth typed in small letters (stored as U…), every seventh emptied, the rest kept.
    const std::string stored = r % 5 == 0 ? "U" + std::to_string(1 + r % 16) : r % 7 == 0 ? "" : now;
    // Only rows whose stored value differs are expected in the log.
    if (stored != now) changed.insert(list.text(r, meeting::kOrderNumber));
    list.setText(r, meeting::kOrderCompany, r % 5 == 0 ? "u" + stored.substr(1) : stored);
  }
  meeting::取单(c, list, companies);

  // The same set and the same count mean each changed order was written exactly once and no
  // unchanged order was written.
  auto written = company.column("select 订单号 from 写入记录");
  EXPECT_EQ(std::set<std::string>(written.begin(), written.end()), changed);
  EXPECT_EQ(written.size(), changed.size());
  // After saving, each list cell holds the normalized code, and the database agrees with it row by
  // row.
  for (int r = 1; r < list.rows(); ++r)
    EXPECT_EQ(
        database.scalar("select 选择公司 from 市场订单 where 订单号='" + list.text(r, meeting::kOrderNumber) + "'"),
        list.text(r, meeting::kOrderCompany));
}

}  // namespace
