/*
 * Checks the bidding board's computations. 排名计算 rebuilds last year's sales ranking per market in
 * 销售排名表, 显示公司数据 fills the company list with amounts and totals, and 排名显示 adds last year's ranks
 * and returns the leader. 投标排序 then orders the companies for each of four passes, writes that pass
 * into 投标排名 and returns the codes joined in order. The fixture's refresh runs these in the board's
 * order with a fixed draw source. The second group checks that 全部数据展示, the board's one-transaction
 * refresh, matches them and skips rewriting a pass that is already stored.
 */
#include <gtest/gtest.h>

#include "MeetingData.h"
#include "core/Codes.h"
#include "meeting/BidRanking.h"
#include "meeting/BoardRefresh.h"

namespace {

using meeting_testing::MeetingData;
using testing_support::Rows;
using testing_support::rowsOf;

// The board's view of one market and product after a refresh.
struct Board {
  // The company list as the refresh leaves it, header row included.
  core::TextGrid list;
  // Empty when last year has no ranks; "违约中" when the leader is in default.
  std::optional<std::string> leader;
  // Each pass's company codes joined in bid order, or empty when no company reaches that pass.
  std::array<std::string, 4> lines;
};

class BidRankingTest : public ::testing::Test {
 protected:
  // data uses database's connection, which the member order below has ready first.
  BidRankingTest() : data(database.connection()) {}
  db::Connection& connection() { return database.connection(); }

  // A contest of n companies in year 2 with flags and zero advertising in both years.
  void contest(int n) {
    companies = n;
    data.flags(n);
    data.zeroAdvertising(n, "1");
    data.zeroAdvertising(n, "2");
  }
  // What the board's refresh runs, in its order.
  Board refresh(const std::string& market = "本地", const std::string& product = "P1") {
    Board b;
    meeting::显示公司数据(connection(), b.list, year, market, product, companies);
    // Asks for the year before the current one, so the ranks shown are those 排名计算 stored for last
    // year.
    b.leader = meeting::排名显示(connection(), b.list, core::yearBefore(year), market);
    for (int pass = 1; pass <= 4; ++pass)
      b.lines[pass - 1] = meeting::投标排序(connection(), b.list, pass, companies, year, market, random);
    return b;
  }
  std::vector<std::string> column(const core::TextGrid& g, int c) {
    std::vector<std::string> out;
    // Starts at row 1 to skip the header.
    for (int r = 1; r < g.rows(); ++r) out.push_back(g.text(r, c));
    return out;
  }

  testing_support::TempDatabase database;
  MeetingData data;
  // One constant draw of 0.5 for the tests that bring no source of their own.
  core::SequenceRandom random{std::vector<double>{0.5}};
  int companies = 0;
  // Tests run in year 2 unless they set year first.
  std::string year = "2";
};

using Lines = std::array<std::string, 4>;

// Only years 1 to 6 have a previous ranked year; surrounding spaces are ignored, and 0, 7, 12 and
// the empty text give empty.
TEST(RankedYear, OfTheSixContestYearsOnly) {
  const std::vector<std::pair<std::string, std::string>> cases{{"1", "0"}, {"2", "1"}, {" 6 ", "5"}, {"0", ""},
                                                               {"7", ""},  {"", ""},   {"12", ""}};
  for (const auto& [current, previous] : cases) EXPECT_EQ(meeting::rankedYear(current), previous) << current;
}

// U2 bids 10 and leads every pass it shares; U1's amount decides how far it gets: 2 reaches pass 1
// only, 2.5 and 3 two passes, 6 three, 7 all four, and 0 or blank none.
TEST_F(BidRankingTest, PassThresholds) {
  const std::vector<std::pair<std::string, Lines>> cases{
      {"2", {"U2U1", "U2", "U2", "U2"}},     {"3", {"U2U1", "U2U1", "U2", "U2"}},
      {"6", {"U2U1", "U2U1", "U2U1", "U2"}}, {"7", {"U2U1", "U2U1", "U2U1", "U2U1"}},
      {"0", {"U2", "U2", "U2", "U2"}},       {"", {"U2", "U2", "U2", "U2"}},
      {"2.5", {"U2U1", "U2U1", "U2", "U2"}},
  };
  for (const auto& [amount, lines] : cases) {
    testing_support::TempDatabase fresh;
    MeetingData d(fresh.connection());
    d.flags(2);
    d.zeroAdvertising(2, "2");
    // A fresh database per amount, so earlier cases leave no rows behind.
    d.setAmount("U1", "本地", "2", "P1", amount);
    d.setAmount("U2", "本地", "2", "P1", "10");
    core::TextGrid list;
    meeting::显示公司数据(fresh.connection(), list, "2", "本地", "P1", 2);
    meeting::排名显示(fresh.connection(), list, "1", "本地");
    for (int pass = 1; pass <= 4; ++pass)
      EXPECT_EQ(meeting::投标排序(fresh.connection(), list, pass, 2, "2", "本地", random), lines[pass - 1])
          << "amount " << amount << " pass " << pass;
    // After the refresh the work table holds the last pass.
    EXPECT_EQ(fresh.scalar("select count(*) from 投标排名"), lines[3] == "U2" ? "1" : "2");
  }
}

// U3 led 本地 last year (50 against U1's 30), so it goes first in pass 1 although it bid only 1,
// then reaches no further pass; U1 (9) and U2 (5) follow by amount, and only U1 reaches pass 4.
TEST_F(BidRankingTest, LastYearsLeaderPicksFirstInThePassesItReaches) {
  contest(3);
  data.order("A1", "P1", "50", "本地", "1", "U3");
  data.order("A2", "P1", "30", "本地", "1", "U1");
  data.setAmount("U3", "本地", "2", "P1", "1");
  data.setAmount("U1", "本地", "2", "P1", "9");
  data.setAmount("U2", "本地", "2", "P1", "5");
  meeting::排名计算(connection(), year);
  auto b = refresh();
  EXPECT_EQ(b.leader, std::optional<std::string>("U3"));
  EXPECT_EQ(column(b.list, 5), (std::vector<std::string>{"2", "", "1"}));
  EXPECT_EQ(b.lines, (Lines{"U3U1U2", "U1U2", "U1U2", "U1"}));
}

// A leader with default records in its market last year: flagged, shown as in default, and in
// the passes ranked 9 without priority, whether it has one record or several.
TEST_F(BidRankingTest, LeaderInDefaultLosesPriorityAndRanksNine) {
  // Records in 本地 for year 1 count, one or two alike; records in another market, or in the current
  // year, do not.
  struct Case {
    std::vector<std::pair<std::string, std::string>> defaults;  // market, year of U3's records
    bool inDefault;
  } cases[] = {
      {{{"本地", "1"}}, true},
      {{{"本地", "1"}, {"本地", "1"}}, true},
      {{{"区域", "1"}, {"本地", "2"}}, false},
  };
  for (const auto& c : cases) {
    testing_support::TempDatabase fresh;
    MeetingData d(fresh.connection());
    d.flags(3);
    d.zeroAdvertising(3, "2");
    d.order("A1", "P1", "50", "本地", "1", "U3");
    d.order("A2", "P1", "30", "本地", "1", "U1");
    for (const auto& [market, y] : c.defaults) d.defaultRecord("A1", "U3", market, y);
    d.setAmount("U3", "本地", "2", "P1", "8");
    d.setAmount("U1", "本地", "2", "P1", "8");
    meeting::排名计算(fresh.connection(), "2");
    // 排名计算 puts "1" in 违约 on U3's year-1 row only when it is in default and leaves it empty
    // otherwise.
    EXPECT_EQ(fresh.scalar("select 违约 from 销售排名表 where 公司='U3' and 年度='1'"), c.inDefault ? "1" : "");

    core::TextGrid list;
    meeting::显示公司数据(fresh.connection(), list, "2", "本地", "P1", 3);
    auto leader = meeting::排名显示(fresh.connection(), list, "1", "本地");
    EXPECT_EQ(leader, std::optional<std::string>(c.inDefault ? "违约中" : "U3"));
    // At equal bids of 8, a leader in default falls behind U1; otherwise it stays first in every
    // pass.
    for (int pass = 1; pass <= 4; ++pass)
      EXPECT_EQ(meeting::投标排序(fresh.connection(), list, pass, 3, "2", "本地", random),
                c.inDefault ? "U1U3" : "U3U1")
          << pass;
    EXPECT_EQ(rowsOf(fresh.connection(), "select 上年排名,优先权 from 投标排名 where 公司='U3'"),
              (Rows{c.inDefault ? std::vector<std::string>{"9", "0"} : std::vector<std::string>{"1", "1"}}));
  }
}

// At equal bids U2, unranked last year, goes ahead of U1, ranked 2, although U1's stamp is
// earlier; an amount of 4 reaches passes 1 and 2 only.
TEST_F(BidRankingTest, NoRankLastYearComesBeforeRankTwo) {
  contest(3);
  data.order("A1", "P1", "50", "本地", "1", "U3");
  data.order("A2", "P1", "30", "本地", "1", "U1");
  data.setAmount("U1", "本地", "2", "P1", "4");
  data.setAmount("U2", "本地", "2", "P1", "4");
  // U2 submitted later, so only the rank can put it first.
  data.stamp("U1", "2");
  data.stamp("U2", "9");
  meeting::排名计算(connection(), year);
  auto b = refresh();
  EXPECT_EQ(b.lines, (Lines{"U2U1", "U2U1", "", ""}));
}

// All bid 5 on P2: U3, with no stamp, first, then U2 (stamp 3) before U1 (stamp 5).
TEST_F(BidRankingTest, EarlierStampFirstAndUnstampedBeforeAll) {
  contest(3);
  for (const auto& code : {"U1", "U2", "U3"}) data.setAmount(code, "本地", "2", "P2", "5");
  data.stamp("U1", "5");
  data.stamp("U2", "3");
  auto b = refresh("本地", "P2");
  EXPECT_EQ(b.lines, (Lines{"U3U2U1", "U3U2U1", "U3U2U1", ""}));
  // Pass 4 was empty, so pass 1 is run again to leave rows in 投标排名 to inspect.
  meeting::投标排序(connection(), b.list, 1, companies, year, "本地", random);
  // The stored 随机号 is 100 for the unstamped company and falls as the stamp rises (97 for 3, 95 for
  // 5); the higher number goes first.
  EXPECT_EQ(rowsOf(connection(), "select 公司,随机号 from 投标排名 order by 公司"),
            (Rows{{"U1", "95"}, {"U2", "97"}, {"U3", "100"}}));
}

// Companies without a flag row keep their draw, one per company after a reseed.
TEST_F(BidRankingTest, DrawsComeFromTheInjectedSource) {
  contest(3);
  connection().execute("delete from 公司业务标志信息 where 公司名称 in ('U1','U2')");
  for (const auto& code : {"U1", "U2", "U3"}) data.setAmount(code, "本地", "2", "P1", "1");
  // Three one-value sequences; the draws 0.1 and 0.9 are stored as 1001 and 9001, above flagged
  // U3's 100, so the order is U2, U1, U3.
  core::SequenceRandom draws(std::vector<std::vector<double>>{{0.1}, {0.9}, {0.0}});
  core::TextGrid list;
  meeting::显示公司数据(connection(), list, year, "本地", "P1", companies);
  EXPECT_EQ(meeting::投标排序(connection(), list, 1, companies, year, "本地", draws), "U2U1U3");
  EXPECT_EQ(draws.reseeds(), 3);
  EXPECT_EQ(rowsOf(connection(), "select 公司,随机号 from 投标排名 order by 公司"),
            (Rows{{"U1", "1001"}, {"U2", "9001"}, {"U3", "100"}}));
}

// 本地 totals add all products, so U5 has 25+15=40 and ranks 1; U1, U2 and U10 tie at 30 and rank 2,
// 3, 4 in numeric company order, putting U10 after U2; 区域 is ranked on its own.
TEST_F(BidRankingTest, EqualTotalsRankInCompanyOrder) {
  contest(12);
  data.order("A1", "P1", "30", "本地", "1", "U10");
  data.order("A2", "P1", "30", "本地", "1", "U2");
  data.order("A3", "P1", "30", "本地", "1", "U1");
  data.order("A4", "P2", "25", "本地", "1", "U5");
  data.order("A5", "P3", "15", "本地", "1", "U5");
  data.order("A6", "P1", "10", "区域", "1", "U2");
  meeting::排名计算(connection(), year);
  EXPECT_EQ(
      rowsOf(connection(), "select 公司,市场,总额,排名,违约 from 销售排名表 order by 市场 desc,convert(int,排名)"),
      (Rows{{"U2", "区域", "10", "1", ""},
            {"U5", "本地", "40", "1", ""},
            {"U1", "本地", "30", "2", ""},
            {"U2", "本地", "30", "3", ""},
            {"U10", "本地", "30", "4", ""}}));
}

// U1's 国内 total is 20+27.5=47.5; the untaken order and the year-2 order add nothing; U3's stale
// year-1 row is replaced while its year-3 row stays, and a second run adds no duplicates.
TEST_F(BidRankingTest, RankingRebuildsLastYearOnly) {
  contest(3);
  data.order("A1", "P1", "20", "国内", "1", "U1");
  data.order("A2", "P2", "27.5", "国内", "1", "U1");
  data.order("A3", "P1", "40", "国内", "1", "");                                       // not taken
  data.order("A4", "P1", "90", "国内", "2", "U2");                                     // this year
  connection().execute("insert into 销售排名表 values('U3','1','国内','99','1','')");  // replaced
  connection().execute("insert into 销售排名表 values('U3','3','国内','99','1','')");  // another year
  meeting::排名计算(connection(), year);
  meeting::排名计算(connection(), year);
  EXPECT_EQ(rowsOf(connection(), "select 公司,年度,市场,总额,排名,违约 from 销售排名表 order by 年度"),
            (Rows{{"U1", "1", "国内", "47.5", "1", ""}, {"U3", "3", "国内", "99", "1", ""}}));
}

TEST_F(BidRankingTest, YearOneHasNoRanksAndNoLeader) {
  contest(2);
  // Set before 排名计算 and the refresh, which both read it.
  year = "1";
  data.order("A1", "P1", "50", "本地", "1", "U1");  // taken this year: not last year's sales
  data.setAmount("U1", "本地", "1", "P1", "3");
  data.setAmount("U2", "本地", "1", "P1", "3");
  data.stamp("U2", "2");
  data.stamp("U1", "3");
  meeting::排名计算(connection(), year);
  EXPECT_EQ(database.scalar("select count(*) from 销售排名表"), "0");
  auto b = refresh();
  EXPECT_EQ(b.leader, std::nullopt);
  EXPECT_EQ(column(b.list, 5), (std::vector<std::string>{"", ""}));
  // With no ranks the order falls to the stamps: U2 (2) before U1 (3); an amount of 3 reaches two
  // passes.
  EXPECT_EQ(b.lines, (Lines{"U2U1", "U2U1", "", ""}));
  // No company gets priority in year 1.
  EXPECT_EQ(database.scalar("select count(*) from 投标排名 where 优先权='1'"), "0");
}

TEST_F(BidRankingTest, RankingListInCompanyOrderWithTotals) {
  contest(12);
  data.setAmount("U10", "亚洲", "2", "P3", "3.5");
  data.setAmount("U10", "亚洲", "2", "P1", "2");
  data.setAmount("U2", "亚洲", "2", "P4", "1");
  data.setAmount("U11", "亚洲", "2", "P3", "6");
  data.setAmount("U1", "区域", "2", "P3", "6");  // another market
  core::TextGrid list;
  // Lists only the first 10 of the 12 companies, so U11's amount is left out.
  meeting::显示公司数据(connection(), list, year, "亚洲", "P3", 10);
  ASSERT_EQ(list.rows(), 11);
  EXPECT_EQ(list.fixedRows, 1);
  const std::vector<std::string> header{"公司", "P3", "9K", "14K", "广告总和", "上年排名"};
  for (int c = 0; c < 6; ++c) EXPECT_EQ(list.text(0, c), header[c]);
  EXPECT_EQ(column(list, 0), (std::vector<std::string>{"U1", "U2", "U3", "U4", "U5", "U6", "U7", "U8", "U9", "U10"}));
  // The product column shows 0 where there is no amount; only U10 bid on P3.
  EXPECT_EQ(column(list, 1), (std::vector<std::string>{"0", "0", "0", "0", "0", "0", "0", "0", "0", "3.5"}));
  // The total column sums every product of the market and leaves a zero total blank: U10 has
  // 3.5+2=5.5 and U2 has 1 from P4, while U1's 区域 amount is not counted.
  EXPECT_EQ(column(list, 4), (std::vector<std::string>{"", "1", "", "", "", "", "", "", "", "5.5"}));
  // A product text naming two products is refused with std::invalid_argument.
  EXPECT_THROW(meeting::显示公司数据(connection(), list, year, "亚洲", "P1,P2", 10), std::invalid_argument);
}

TEST_F(BidRankingTest, FailedRankingOrPassLeavesThePreviousState) {
  contest(2);
  data.order("A1", "P1", "50", "本地", "1", "U1");
  meeting::排名计算(connection(), year);
  auto ranked = rowsOf(connection(), "select * from 销售排名表");
  data.order("A2", "P1", "80", "本地", "1", "U2");
  // Dropping 违约情况 makes the rebuild fail after a new order was added; the ranking stored before
  // must be left as it was.
  connection().execute("drop table 违约情况");
  EXPECT_THROW(meeting::排名计算(connection(), year), db::Error);
  EXPECT_EQ(rowsOf(connection(), "select * from 销售排名表"), ranked);

  data.setAmount("U1", "本地", "2", "P1", "3");
  data.setAmount("U2", "本地", "2", "P1", "1");
  core::TextGrid list;
  meeting::显示公司数据(connection(), list, year, "本地", "P1", companies);
  // Recreates 违约情况 with four text columns so that pass 1 can run.
  connection().execute("create table 违约情况(订单号 TEXT, 公司 TEXT, 市场 TEXT, 年度 TEXT)");
  ASSERT_EQ(meeting::投标排序(connection(), list, 1, companies, year, "本地", random), "U1U2");
  auto pass1 = rowsOf(connection(), "select * from 投标排名");
  // Dropping the flag table makes pass 2 fail, and 投标排名 must keep pass 1's rows.
  connection().execute("drop table 公司业务标志信息");
  EXPECT_THROW(meeting::投标排序(connection(), list, 2, companies, year, "本地", random), db::Error);
  EXPECT_EQ(rowsOf(connection(), "select * from 投标排名"), pass1);
}

}  // namespace

namespace {

// The board's one-transaction refresh gives what the operations give one after another, and
// leaves pass 4 in 投标排名.
TEST_F(BidRankingTest, BoardRefreshMatchesTheOperationsInTurn) {
  contest(4);
  // Last year's ranks are written directly: U2 leads 本地 and U4 is second; in 区域 U4 leads but is
  // marked in default and has a default record.
  connection().execute("insert into 销售排名表 values('U2','1','本地','40','1','')");
  connection().execute("insert into 销售排名表 values('U4','1','本地','30','2','')");
  connection().execute("insert into 销售排名表 values('U4','1','区域','30','1','1')");
  data.defaultRecord("1R-01", "U4", "区域", "1");
  // A year-2 order taken by U1 in 本地, so 本地's order list has one more row than the other markets'.
  data.order("2L-P1-01", "P1", "20", "本地", "2", "U1");
  // U3 is stamped before U1; U2 and U4 are unstamped.
  data.stamp("U3", "4");
  data.stamp("U1", "6");
  for (const auto& market : {"本地", "区域"}) {
    data.setAmount("U1", market, "2", "P1", "7");
    data.setAmount("U2", market, "2", "P1", "1");
    data.setAmount("U3", market, "2", "P1", "7");
    data.setAmount("U4", market, "2", "P1", "5");
    data.setAmount("U4", market, "2", "P3", "2");
  }
  for (const auto& market : {"本地", "区域", "亚洲"}) {
    // The step-by-step refresh leaves pass 4 in 投标排名; those rows are kept and the table is
    // emptied, so 全部数据展示 must write them itself.
    Board expected = refresh(market, "P1");
    const Rows pass4 = rowsOf(connection(), "select * from 投标排名 order by 序号");
    connection().execute("delete from 投标排名");
    auto view = meeting::全部数据展示(connection(), year, market, "P1", companies, random);
    for (int r = 0; r < expected.list.rows(); ++r)
      for (int c = 0; c < expected.list.columns(); ++c)
        EXPECT_EQ(view.rankingList.text(r, c), expected.list.text(r, c)) << market << r << "," << c;
    EXPECT_EQ(view.rankingList.rows(), expected.list.rows());
    // The view shows "无" where the step-by-step leader is empty.
    EXPECT_EQ(view.leader, expected.leader.value_or("无")) << market;
    EXPECT_EQ(view.passes, expected.lines) << market;
    EXPECT_EQ(view.orderList.rows(), std::string(market) == "本地" ? 2 : 1);
    auto stored = rowsOf(connection(), "select * from 投标排名 order by 序号");
    // Same rows in the same order; column 0, 序号, is left out of the comparison because new rows
    // take new numbers.
    ASSERT_EQ(stored.size(), pass4.size());
    for (size_t i = 0; i < stored.size(); ++i)  // 序号 numbers on
      EXPECT_EQ(std::vector<std::string>(stored[i].begin() + 1, stored[i].end()),
                std::vector<std::string>(pass4[i].begin() + 1, pass4[i].end()));
  }
  // 区域's leader, U4, is in default.
  EXPECT_EQ(meeting::全部数据展示(connection(), year, "区域", "P1", companies, random).leader, "违约中");
  // In 本地, U2 leads pass 1 as last year's leader although it bid 1, then drops out; U3 and U1,
  // both at 7, go in the order of U3's earlier stamp; U4, with 5 on P1, leaves after pass 3.
  EXPECT_EQ(meeting::全部数据展示(connection(), year, "本地", "P1", companies, random).passes,
            (Lines{"U2U3U1U4", "U3U1U4", "U3U1U4", "U3U1"}));
}

// A refresh that finds 投标排名 already holding its pass writes nothing (the rows keep their
// 序号); any difference, or rows another program changed, has the pass written again.
TEST_F(BidRankingTest, ARefreshThatChangesNothingWritesNothing) {
  contest(4);
  // U1 and U2 are stamped, U3 is not, and U4 bids nothing, so every pass holds three companies.
  data.stamp("U1", "2");
  data.stamp("U2", "3");
  for (const auto& company : {"U1", "U2", "U3"}) data.setAmount(company, "本地", "2", "P1", "7");
  auto refresh = [&] { return meeting::全部数据展示(connection(), year, "本地", "P1", companies, random); };
  const char* const kPass = "select * from 投标排名 order by 序号";

  refresh();
  // The first refresh writes three rows; the second finds them matching and leaves them, 序号
  // included.
  const Rows first = rowsOf(connection(), kPass);
  ASSERT_EQ(first.size(), 3u);
  refresh();
  EXPECT_EQ(rowsOf(connection(), kPass), first);

  struct Change {
    const char* name;
    std::string sql;
  } changes[] = {
      {"advertising changed", "update 广告费 set P1='9' where 公司='U2' and 市场='本地' and 年度='2'"},
      {"stamp changed", "update 公司业务标志信息 set 广告投递时间=5 where 公司名称='U1'"},
      {"row changed by another program", "update 投标排名 set 优先权='1' where 公司='U3'"},
      {"row removed by another program", "delete from 投标排名 where 公司='U1'"},
  };
  // Each change is made on top of the rows that the previous change's refresh left.
  for (const auto& change : changes) {
    SCOPED_TRACE(change.name);
    const Rows before = rowsOf(connection(), kPass);
    connection().execute(change.sql);
    auto view = refresh();
    const Rows after = rowsOf(connection(), kPass);
    ASSERT_EQ(after.size(), 3u);
    // The first new 序号 is above the last old one, so the rows were written again rather than kept.
    EXPECT_GT(std::stoi(after.front().front()), std::stoi(before.back().front()));  // written anew
    // Column 1 of the rows, in 序号 order, spells the pass 4 line the view returned.
    EXPECT_EQ(after.front()[1] + after[1][1] + after[2][1], view.passes[3]);
  }
}

}  // namespace
