// The demonstration contest shipped in Data/, restored on a fresh program folder as the login
// window restores it, read as the results and analysis windows will read it.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "core/Numeric.h"
#include "reports/ReportDeclaration.h"
#include "shell/DatabaseRestore.h"
#include "shell/Installation.h"

namespace {

constexpr int kCompanies = 16;
constexpr int kYears = 6;

std::string code(int company) { return "U" + std::to_string(company); }
std::string text(int value) { return std::to_string(value); }

class DemoContest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    installation_ = new shell_tests::Installation;
    installation_->db.release();
    shell::DatabaseRestore restore(installation_->state);
    outcome_ = new shell::RestoreOutcome(restore.restoreFrom(ZORADA_DEMO_CONTEST));
    connection_ = installation_->db.openNew().release();
  }
  static void TearDownTestSuite() {
    delete connection_;
    delete outcome_;
    delete installation_;
  }

  static db::Connection& connection() { return *connection_; }
  static db::Recordset query(const std::string& sql) { return connection_->query(sql); }

  static shell_tests::Installation* installation_;
  static shell::RestoreOutcome* outcome_;
  static db::Connection* connection_;
};

shell_tests::Installation* DemoContest::installation_ = nullptr;
shell::RestoreOutcome* DemoContest::outcome_ = nullptr;
db::Connection* DemoContest::connection_ = nullptr;

TEST_F(DemoContest, RestoresAsAContestOf16CompaniesPlayedToYear6) {
  EXPECT_FALSE(outcome_->connectFailed) << outcome_->message;
  EXPECT_TRUE(outcome_->missingOrderFile.empty());
  EXPECT_EQ(installation_->state.CompanyCount, kCompanies);
  EXPECT_EQ(installation_->state.YearCount, kYears);
  EXPECT_EQ(query("select 年度业务点 from 系统参数").text(0, 0), "6");
  auto flags = query("select count(*) from 公司业务标志信息 where 财务标志='1' and 广告投递时间>0");
  EXPECT_GT(flags.number(0, 0), 0);
}

// Every company's stored reports of every year: the sheet balances as the declaration window
// shows it (texts) and as stored (numbers), and the three reports agree with each other, with
// the year before and with the orders the company took.
TEST_F(DemoContest, EveryCompanysReportsOfEveryYearBalanceAndCarryOn) {
  using namespace reports;
  for (int c = 1; c <= kCompanies; ++c) {
    for (int year = 1; year <= kYears; ++year) {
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

      EXPECT_EQ(sheet.text(0, "年度净利"), profit.text(0, "净利润"));
      EXPECT_EQ(sheet.text(0, 13), profit.text(0, "所得税"));  // 应交税费
      EXPECT_EQ(profit.text(0, "综合费用"), expenses.text(0, "合计"));
      auto before = query("select 利润留存,年度净利 from T资产负债表 where 公司名称='" + code(c) + "' and 经营年度='" +
                          text(year - 1) + "'");
      ASSERT_EQ(before.rowCount(), 1u);
      EXPECT_EQ(sheet.number(0, "利润留存"), before.number(0, 0) + before.number(0, 1));

      auto sales = query("select ISNULL(SUM(总额), 0) from 市场订单 where 选择公司='" + code(c) + "' and 年度='" +
                         text(year) + "'");
      EXPECT_EQ(profit.number(0, "销售收入"), sales.number(0, 0));
    }
  }
}

TEST_F(DemoContest, CurrentEquityIsTheEquityOfYear6) {
  for (int c = 1; c <= kCompanies; ++c) {
    SCOPED_TRACE(code(c));
    auto sheet = query(
        "select convert(float,股东资本)+convert(float,利润留存)+convert(float,年度净利) from T资产负债表 where "
        "公司名称='" +
        code(c) + "' and 经营年度='6'");
    auto company = query("select 当前权益 from 公司信息 where 公司编号='" + code(c) + "'");
    ASSERT_EQ(sheet.rowCount(), 1u);
    ASSERT_EQ(company.rowCount(), 1u);
    EXPECT_GT(sheet.number(0, 0), 0);  // nobody went bankrupt
    EXPECT_EQ(company.text(0, 0), core::formatNumber(sheet.number(0, 0)));
  }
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
  for (int year = 1; year <= kYears; ++year) EXPECT_TRUE(yearsWithOrders.count(text(year))) << "year " << year;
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
