// A smaller contest played through today's logic by the demonstration class (tools/demo): 8
// teams, years 1 to 3. It is backed up, restored on a fresh program folder as the login window
// restores it, and read as the results and analysis windows read it; the checks recompute what
// the meeting and the reports wrote from the stored orders and figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "core/Numeric.h"
#include "demo/DemoContest.h"
#include "meeting/BoardRefresh.h"
#include "reports/ReportDeclaration.h"
#include "shell/DatabaseRestore.h"
#include "support/Installation.h"

namespace {

namespace fs = std::filesystem;

constexpr demo::ContestSize kPlayed{8, 3};

std::string code(int company) { return "U" + std::to_string(company); }
std::string text(int value) { return std::to_string(value); }

class DemoContest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    installation_ = new testing_support::Installation;
    installation_->db.release();
    const fs::path folder = installation_->folder();
    backup_ = demo::writeDemoContest(ZORADA_INSTALL_FOLDER, folder / "work", folder / "played", kPlayed);
    shell::DatabaseRestore restore(installation_->state);
    outcome_ = new shell::RestoreOutcome(restore.restoreFrom(backup_));
    connection_ = installation_->db.openNew().release();
  }
  static void TearDownTestSuite() {
    delete connection_;
    delete outcome_;
    delete installation_;
  }

  static db::Connection& connection() { return *connection_; }
  static db::Recordset query(const std::string& sql) { return connection_->query(sql); }

  static testing_support::Installation* installation_;
  static fs::path backup_;
  static shell::RestoreOutcome* outcome_;
  static db::Connection* connection_;
};

testing_support::Installation* DemoContest::installation_ = nullptr;
fs::path DemoContest::backup_;
shell::RestoreOutcome* DemoContest::outcome_ = nullptr;
db::Connection* DemoContest::connection_ = nullptr;

TEST_F(DemoContest, RestoresAsAContestOfItsSizePlayedToItsLastYear) {
  EXPECT_EQ(backup_.filename(), "沙盘演示数据_V5.16 8组");
  EXPECT_FALSE(outcome_->connectFailed) << outcome_->message;
  EXPECT_TRUE(outcome_->missingOrderFile.empty());
  EXPECT_EQ(installation_->state.CompanyCount, kPlayed.companies);
  EXPECT_EQ(installation_->state.YearCount, 6);
  EXPECT_EQ(query("select 年度业务点 from 系统参数").text(0, 0), text(kPlayed.years));
  // Every team submitted its advertising; all but U7 their reports of the last year.
  auto flags = query("select 公司名称 from 公司业务标志信息 where 财务标志='1' and 广告投递时间>0 order by 公司名称");
  EXPECT_EQ(flags.rowCount(), size_t(kPlayed.companies - 1));
  for (size_t r = 0; r < flags.rowCount(); ++r) EXPECT_NE(flags.text(r, 0), "U7");
}

// Every company's stored reports of every year: the sheet balances as the declaration window
// shows it (texts) and as stored (numbers), the profit statement follows from its lines, and the
// three reports agree with each other, with the year before and with the orders the company took.
TEST_F(DemoContest, EveryCompanysReportsOfEveryYearBalanceAndCarryOn) {
  using namespace reports;
  const std::map<std::string, double> unitCosts{{"P1", 2}, {"P2", 3}, {"P3", 4}, {"P4", 5}};
  for (int c = 1; c <= kPlayed.companies; ++c) {
    for (int year = 1; year <= kPlayed.years; ++year) {
      SCOPED_TRACE(code(c) + " year " + text(year));
      const std::string where = " where 公司名称='" + code(c) + "' and 经营年度='" + text(year) + "'";
      auto sheet = query("select * from T资产负债表" + where);
      auto profit = query("select * from T利润表" + where);
      auto expenses = query("select * from T综合费用明细表" + where);
      ASSERT_EQ(sheet.rowCount(), 1u);
      ASSERT_EQ(profit.rowCount(), 1u);
      ASSERT_EQ(expenses.rowCount(), 1u);

      double assets = 0, claims = 0;
      for (size_t col = 2; col < 10; ++col) assets += sheet.number(0, col);
      for (size_t col = 10; col < 18; ++col) claims += sheet.number(0, col);
      EXPECT_GT(assets, 0);
      EXPECT_EQ(assets, claims);

      ReportDeclaration declaration(text(year));
      declaration.chooseCompany(connection(), code(c));
      const auto& grid = declaration.set.Grid3;
      EXPECT_EQ(grid.text(kGrandTotalRow, kAssetClosing), grid.text(kGrandTotalRow, kLiabilityClosing));
      EXPECT_EQ(grid.text(kGrandTotalRow, kAssetClosing), core::formatNumber(assets));
      EXPECT_EQ(grid.text(kGrandTotalRow, kAssetOpening), grid.text(kGrandTotalRow, kLiabilityOpening));

      auto p = [&](const char* line) { return profit.number(0, line); };
      EXPECT_EQ(p("毛利"), p("销售收入") - p("直接成本"));
      EXPECT_EQ(p("综合费用"), expenses.number(0, "合计"));
      EXPECT_EQ(p("折旧前利润"), p("毛利") - p("综合费用"));
      EXPECT_EQ(p("支付利息前利润"), p("折旧前利润") - p("折旧"));
      EXPECT_EQ(p("税前利润"), p("支付利息前利润") - p("财务支出") + p("其他收入"));
      EXPECT_EQ(p("净利润"), p("税前利润") - p("所得税"));
      EXPECT_EQ(sheet.text(0, "年度净利"), profit.text(0, "净利润"));
      EXPECT_EQ(sheet.text(0, 13), profit.text(0, "所得税"));  // 应交税费
      auto before = query("select 利润留存,年度净利 from T资产负债表 where 公司名称='" + code(c) + "' and 经营年度='" +
                          text(year - 1) + "'");
      ASSERT_EQ(before.rowCount(), 1u);
      EXPECT_EQ(sheet.number(0, "利润留存"), before.number(0, 0) + before.number(0, 1));

      auto orders =
          query("select 产品,数量,总额 from 市场订单 where 选择公司='" + code(c) + "' and 年度='" + text(year) + "'");
      double sales = 0, directCost = 0;
      for (size_t r = 0; r < orders.rowCount(); ++r) {
        sales += orders.number(r, 2);
        directCost += orders.number(r, 1) * unitCosts.at(orders.text(r, 0));
      }
      EXPECT_EQ(p("销售收入"), sales);
      EXPECT_EQ(p("直接成本"), directCost);
    }
  }
}

TEST_F(DemoContest, CurrentEquityIsTheEquityOfTheLastYear) {
  for (int c = 1; c <= kPlayed.companies; ++c) {
    SCOPED_TRACE(code(c));
    auto sheet = query(
        "select convert(float,股东资本)+convert(float,利润留存)+convert(float,年度净利) from T资产负债表 where "
        "公司名称='" +
        code(c) + "' and 经营年度='" + text(kPlayed.years) + "'");
    auto company = query("select 当前权益 from 公司信息 where 公司编号='" + code(c) + "'");
    ASSERT_EQ(sheet.rowCount(), 1u);
    ASSERT_EQ(company.rowCount(), 1u);
    EXPECT_GT(sheet.number(0, 0), 0);  // nobody went bankrupt
    EXPECT_EQ(company.text(0, 0), core::formatNumber(sheet.number(0, 0)));
  }
}

// Each year's meeting ranked the year before by what every company took there: in each market the
// largest sales total first, equal totals in company order, and a leader in default flagged.
TEST_F(DemoContest, SalesRanksFollowTheOrdersTakenTheYearBefore) {
  for (int year = 1; year < kPlayed.years; ++year) {
    std::map<std::string, std::map<std::string, double>> sales;  // market → company → total
    auto taken = query("select 市场,选择公司,总额 from 市场订单 where 选择公司<>'' and 年度='" + text(year) + "'");
    ASSERT_GT(taken.rowCount(), 0u) << year;
    for (size_t r = 0; r < taken.rowCount(); ++r) sales[taken.text(r, 0)][taken.text(r, 1)] += taken.number(r, 2);

    auto ranks = query("select 市场,公司,总额,排名,违约 from 销售排名表 where 年度='" + text(year) + "'");
    std::map<std::string, std::vector<std::tuple<int, std::string, double>>> stored;  // market → rank, company
    for (size_t r = 0; r < ranks.rowCount(); ++r) {
      SCOPED_TRACE(ranks.text(r, 0) + " " + ranks.text(r, 1) + " year " + text(year));
      EXPECT_EQ(ranks.number(r, 2), sales[ranks.text(r, 0)][ranks.text(r, 1)]);
      stored[ranks.text(r, 0)].emplace_back(static_cast<int>(ranks.number(r, 3)), ranks.text(r, 1), ranks.number(r, 2));
      auto defaults = query("select count(*) from 违约情况 where 公司='" + ranks.text(r, 1) + "' and 市场='" +
                            ranks.text(r, 0) + "' and 年度='" + text(year) + "'");
      const bool flagged = ranks.number(r, 3) == 1 && defaults.number(0, 0) > 0;
      EXPECT_EQ(ranks.text(r, 4), flagged ? "1" : "");
    }
    for (const auto& [market, companies] : sales) EXPECT_EQ(stored[market].size(), companies.size()) << market;
    for (auto& [market, list] : stored) {
      std::sort(list.begin(), list.end());
      for (size_t i = 0; i < list.size(); ++i) {
        const auto& [rank, company, total] = list[i];
        EXPECT_EQ(rank, int(i) + 1) << market << " year " << year;
        if (i == 0) continue;
        const auto& [earlierRank, earlier, earlierTotal] = list[i - 1];
        const bool inOrder =
            earlierTotal > total || (earlierTotal == total &&
                                     std::make_pair(earlier.size(), earlier) < std::make_pair(company.size(), company));
        EXPECT_TRUE(inOrder) << market << " year " << year << ": " << earlier << " before " << company;
      }
    }
  }
}

// The board of every market and product of the last year, refreshed through today's logic: each
// pass holds exactly the companies whose product advertising is above its threshold (0, 2, 4, 6),
// in selection order: last year's leader first unless it defaulted in the market, then product
// advertising, market advertising (higher first) and last year's rank (lower first, 9 for a
// company in default); only the draw orders companies equal in all of these.
TEST_F(DemoContest, EveryPassOfTheLastMeetingIsInSelectionOrder) {
  const std::string year = text(kPlayed.years);
  demo::Dice dice(1);
  int orderedPairs = 0;
  for (const char* market : {"本地", "区域", "国内", "亚洲", "国际"}) {
    std::set<std::string> inDefault;
    auto defaults = query("select 公司 from 违约情况 where 市场='" + std::string(market) + "' and 年度='" +
                          text(kPlayed.years - 1) + "'");
    for (size_t r = 0; r < defaults.rowCount(); ++r) inDefault.insert(defaults.text(r, 0));
    for (const char* product : {"P1", "P2", "P3", "P4"}) {
      SCOPED_TRACE(std::string(market) + " " + product);
      const auto view = meeting::全部数据展示(connection(), year, market, product, kPlayed.companies, dice);
      const auto& list = view.rankingList;
      std::map<std::string, std::tuple<int, double, double, double>> keys;  // lower sorts first
      std::map<std::string, double> advertising;
      for (int r = 1; r < list.rows(); ++r) {
        const std::string company = list.text(r, 0);
        const bool defaulted = inDefault.count(company) > 0;
        const double rank = defaulted ? 9 : list.number(r, 5);
        keys[company] = {!defaulted && rank == 1 ? 0 : 1, -list.number(r, 1), -list.number(r, 4), rank};
        advertising[company] = list.number(r, 1);
      }
      for (int pass = 0; pass < 4; ++pass) {
        std::vector<std::string> line;
        for (char ch : view.passes[pass]) {
          if (ch == 'U') line.emplace_back();
          if (!line.empty()) line.back() += ch;
        }
        std::set<std::string> expected;
        for (const auto& [company, amount] : advertising)
          if (amount > 2.0 * pass) expected.insert(company);
        EXPECT_EQ(std::set<std::string>(line.begin(), line.end()), expected) << "pass " << pass + 1;
        for (size_t i = 1; i < line.size(); ++i) {
          EXPECT_LE(keys[line[i - 1]], keys[line[i]]) << "pass " << pass + 1 << ": " << view.passes[pass];
          orderedPairs += keys[line[i - 1]] < keys[line[i]];
        }
      }
    }
  }
  EXPECT_GT(orderedPairs, 0);
}

// Orders went only to companies in the passes of their market and product: those that
// advertised for it that year. Every year's meeting handed orders out.
TEST_F(DemoContest, TakenOrdersBelongToCompaniesThatAdvertisedForThem) {
  std::map<std::string, double> advertising;  // company|year|market|product
  auto ads = query("select 公司,年度,市场,P1,P2,P3,P4 from 广告费");
  for (size_t r = 0; r < ads.rowCount(); ++r)
    for (int p = 1; p <= 4; ++p)
      advertising[ads.text(r, 0) + "|" + ads.text(r, 1) + "|" + ads.text(r, 2) + "|P" + text(p)] = ads.number(r, 2 + p);

  std::set<std::string> yearsWithOrders;
  auto taken = query("select 订单号,选择公司,年度,市场,产品 from 市场订单 where 选择公司<>''");
  ASSERT_GT(taken.rowCount(), 0u);
  for (size_t r = 0; r < taken.rowCount(); ++r) {
    std::string key = taken.text(r, 1) + "|" + taken.text(r, 2) + "|" + taken.text(r, 3) + "|" + taken.text(r, 4);
    EXPECT_GT(advertising[key], 0) << taken.text(r, 0) << " taken by " << taken.text(r, 1);
    yearsWithOrders.insert(taken.text(r, 2));
  }
  for (int year = 1; year <= kPlayed.years; ++year) EXPECT_TRUE(yearsWithOrders.count(text(year))) << "year " << year;
}

// Each default is on an order the company took in that market and year.
TEST_F(DemoContest, DefaultsAreOnOrdersTheCompanyTook) {
  auto defaults = query(
      "select d.订单号, o.选择公司, d.公司, o.市场, d.市场, o.年度, d.年度 from 违约情况 d left join 市场订单 o on "
      "o.订单号=d.订单号");
  ASSERT_GT(defaults.rowCount(), 0u);
  for (size_t r = 0; r < defaults.rowCount(); ++r) {
    SCOPED_TRACE(defaults.text(r, 0));
    EXPECT_EQ(defaults.text(r, 1), defaults.text(r, 2));
    EXPECT_EQ(defaults.text(r, 3), defaults.text(r, 4));
    EXPECT_EQ(defaults.text(r, 5), defaults.text(r, 6));
  }
}

}  // namespace
