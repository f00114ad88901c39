/*
 * Plays the demonstration contest year by year on a freshly built standard database, then backs
 * the result up. Each year the companies' advertising plans are typed in and the order meeting is
 * played through the meeting library. Teams that took too much default on their latest orders,
 * deliveries are recorded, and every team's reports are declared so that they balance. Company
 * supplies the decisions and carried books, and a Story collects one summary per company and year.
 * A single Dice, seeded once, serves every draw in a fixed order: the same seed gives the same
 * contest, while adding or reordering a draw changes everything after it.
 */
#include "demo/DemoContest.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <map>
#include <stdexcept>

#include "StandardContest.h"
#include "core/Codes.h"
#include "core/Numeric.h"
#include "db/Quote.h"
#include "meeting/Advertising.h"
#include "meeting/BidRanking.h"
#include "meeting/SelectionBoard.h"
#include "reports/ReportDeclaration.h"

namespace fs = std::filesystem;

namespace demo {

namespace {

constexpr int kOpeningEquity = 64;       // equity of the standard opening sheet
constexpr double kPenaltyRate = 0.2;     // of a defaulted order's total
constexpr const char* kLateTeam = "U7";  // the one team whose reports of the last year are not yet submitted

// One row of 市场订单 for the year; the two certificate flags are set when 条件2 and 条件3 are "1".
struct Order {
  std::string number, product, market, condition1;
  bool iso9000 = false, iso14000 = false;
  int quantity = 0, total = 0, term = 0;
};

// An order a team won, pointing into the year's order map, which must outlive it; settleDefaults
// sets defaulted.
struct Taken {
  const Order* order;
  bool defaulted = false;
};

using AdvertisingPlan = Grid;

// Every number reaches the database and the grids as text in the system's number format.
std::string text(int value) { return core::formatNumber(value); }

std::map<std::string, Order> ordersOfYear(db::Connection& connection, int year) {
  auto rs = connection.query("select 订单号,产品,市场,条件1,条件2,条件3,数量,总额,账期 from 市场订单 where 年度=" +
                             db::quote(text(year)));
  std::map<std::string, Order> orders;
  for (size_t r = 0; r < rs.rowCount(); ++r) {
    Order o{rs.text(r, 0),
            rs.text(r, 1),
            rs.text(r, 2),
            rs.text(r, 3),
            rs.text(r, 4) == "1",
            rs.text(r, 5) == "1",
            static_cast<int>(rs.number(r, 6)),
            static_cast<int>(rs.number(r, 7)),
            static_cast<int>(rs.number(r, 8))};
    // Orders are keyed by order number, so a repeated number keeps its last row.
    orders[o.number] = o;
  }
  return orders;
}

bool hasOrders(const std::map<std::string, Order>& orders, const std::string& market, const std::string& product) {
  return std::any_of(orders.begin(), orders.end(),
                     [&](const auto& o) { return o.second.market == market && o.second.product == product; });
}

// Each team types its bids into the advertising window and submits, in an order of their own.
void submitAdvertising(db::Connection& connection, const std::vector<Company>& companies,
                       const std::vector<AdvertisingPlan>& plans, int year, Dice& dice) {
  std::vector<size_t> queue(companies.size());
  for (size_t i = 0; i < queue.size(); ++i) queue[i] = i;
  // A Fisher–Yates shuffle with the shared dice decides the order in which the teams submit.
  for (size_t i = queue.size(); i > 1; --i) std::swap(queue[i - 1], queue[dice.between(0, static_cast<int>(i) - 1)]);
  for (size_t c : queue) {
    core::TextGrid grid;
    meeting::广告表初始化(grid);
    meeting::数据分布(connection, grid, companies[c].code(), text(year));
    // Row 0 is skipped, and rows whose first cell names no market are left as filled.
    for (int row = 1; row < meeting::kAdvertisingRows; ++row) {
      auto market = core::marketByName(grid.text(row, 0));
      if (!market) continue;
      for (int p = 0; p < kProducts; ++p) {
        // A market's sortKey counts from 1, hence the minus one; product p goes into column p + 1,
        // and a zero amount leaves the cell empty.
        int amount = plans[c][market->sortKey - 1][p];
        grid.setText(row, p + 1, amount > 0 ? text(amount) : "");
      }
    }
    meeting::submitAdvertising(connection, grid, companies[c].code(), text(year));
  }
}

// A new code starts at each 'U': "U3U10U1" gives U3, U10 and U1.
std::vector<std::string> codesOfLine(const std::string& line) {
  std::vector<std::string> codes;
  for (char ch : line) {
    if (ch == 'U') codes.emplace_back();
    if (!codes.empty()) codes.back() += ch;
  }
  return codes;
}

// What a team still bids for at the meeting of the year.
struct Appetite {
  int overall = 0;                                           // units
  std::array<std::array<int, kProducts>, kMarkets> share{};  // units per market and product
};

Appetite appetiteOf(const Company& company, const AdvertisingPlan& plan, int year) {
  Appetite a;
  // Example: 14 available units with overcommit 1.25 want 17.5, so overall is 17, and a cell
  // holding 3 of 7 advertising units wants ceil(7.5) = 8.
  double wanted = company.available(year) * company.profile().overcommit;
  a.overall = static_cast<int>(std::floor(wanted));
  int totalAdvertising = 0;
  for (const auto& market : plan)
    for (int amount : market) totalAdvertising += amount;
  for (int m = 0; m < kMarkets; ++m)
    for (int p = 0; p < kProducts; ++p)
      if (plan[m][p] > 0) a.share[m][p] = static_cast<int>(std::ceil(wanted * plan[m][p] / totalAdvertising));
  return a;
}

// The order meeting of one year: the ranking of last year's sales, then every market and product
// on the board, pass by pass, each team taking at most one order per pass.
std::vector<std::vector<Taken>> playMeeting(db::Connection& connection, const std::vector<Company>& companies,
                                            const std::vector<AdvertisingPlan>& plans,
                                            const std::map<std::string, Order>& orders, int year, Dice& dice) {
  const std::string y = text(year);
  const int count = static_cast<int>(companies.size());
  std::vector<std::string> codes;
  std::map<std::string, size_t> index;
  std::vector<Appetite> appetite;
  for (size_t c = 0; c < companies.size(); ++c) {
    codes.push_back(companies[c].code());
    index[companies[c].code()] = c;
    appetite.push_back(appetiteOf(companies[c], plans[c], year));
  }
  std::vector<std::vector<Taken>> taken(companies.size());

  // Rankings are computed before any market's list is shown.
  meeting::排名计算(connection, y);
  for (const auto& market : core::markets()) {
    for (int p = 0; p < kProducts; ++p) {
      const std::string& product = core::products()[p];
      // Cells without orders are never put on the board.
      if (!hasOrders(orders, market.name, product)) continue;
      core::TextGrid list;
      meeting::显示公司数据(connection, list, y, market.name, product, count);
      meeting::排名显示(connection, list, core::yearBefore(y), market.name);
      core::TextGrid board = meeting::显示订单数据(connection, y, market.name, product);
      for (int pass = 1; pass <= meeting::kPassCount; ++pass) {
        // In each pass, 投标排序 gives the teams' turn as a line of codes, drawing from the shared
        // dice.
        std::string line = meeting::投标排序(connection, list, pass, count, y, market.name, dice);
        for (const auto& code : codesOfLine(line)) {
          size_t c = index.at(code);
          Appetite& a = appetite[c];
          // A team may go one unit over its share of this cell but never over its overall
          // appetite; in a cell it did not advertise in, only orders of one unit fit.
          int limit = std::min(a.overall, a.share[market.sortKey - 1][p] + 1);
          int best = 0;
          // Among the free orders that fit and whose certificates the team holds, the one with the
          // largest total wins; on equal totals, the earlier row stays.
          for (int row = 1; row < board.rows(); ++row) {
            const Order& o = orders.at(board.text(row, meeting::kOrderNumber));
            if (!board.text(row, meeting::kOrderCompany).empty() || o.quantity > limit) continue;
            if ((o.iso9000 && !companies[c].holdsIso9000(year)) || (o.iso14000 && !companies[c].holdsIso14000(year)))
              continue;
            if (best == 0 || o.total > orders.at(board.text(best, meeting::kOrderNumber)).total) best = row;
          }
          // When nothing fits, the team passes this round.
          if (best == 0) continue;
          const Order& o = orders.at(board.text(best, meeting::kOrderNumber));
          // Writing the code into the board marks the order as taken for later teams and passes.
          board.setText(best, meeting::kOrderCompany, code);
          a.overall -= o.quantity;
          // The share can fall below zero, which then blocks further orders in this cell; overall
          // cannot, since the order was at most overall.
          a.share[market.sortKey - 1][p] -= o.quantity;
          taken[c].push_back({&o});
        }
      }
      // The board's assignments reach the database only after all passes of this cell.
      meeting::取单(connection, board, codes);
    }
  }
  return taken;
}

// A team that took more than it can make defaults on its last orders, latest first, until what
// is left fits; returns the penalties.
int settleDefaults(db::Connection& connection, const Company& company, std::vector<Taken>& taken, int year) {
  int units = 0;
  // Orders are defaulted from the end until what remains fits: with 12 available and orders of 5,
  // 4 and 6, the excess of 3 defaults only the 6-unit order.
  for (const auto& t : taken) units += t.order->quantity;
  int excess = units - company.available(year);
  int penalty = 0;
  for (auto it = taken.rbegin(); it != taken.rend() && excess > 0; ++it) {
    it->defaulted = true;
    excess -= it->order->quantity;
    // Each default costs a fifth of the order's total, rounded up: a total of 23 gives 5.
    penalty += static_cast<int>(std::ceil(it->order->total * kPenaltyRate));
    connection.execute("insert into 违约情况(订单号,公司,市场,年度) values(" + db::quote(it->order->number) + "," +
                       db::quote(company.code()) + "," + db::quote(it->order->market) + "," + db::quote(text(year)) +
                       ")");
  }
  return penalty;
}

// The quarter of the year in which an order is delivered on time: as early as the team's
// production allows, so early quarters are the likelier.
int deliveryQuarter(const std::string& condition, Dice& dice) {
  // The smaller of two rolls leans early: among four quarters, the first comes with probability
  // 7/16 and the last with 1/16.
  auto early = [&dice](int last) { return std::min(dice.between(1, last), dice.between(1, last)); };
  if (condition.empty()) return early(4);
  // A condition starting with "1-" limits the quarter to 1 up to the digit after it; any other
  // non-empty condition gives its first digit as the quarter.
  if (condition.size() > 2 && condition[0] == '1' && condition[1] == '-') return early(condition[2] - '0');
  return condition[0] - '0';
}

// Deliveries and collections as the team's program records them; returns the receivables still
// open at the year's end. A defaulted order is delivered late, in the next year's first quarter.
int recordDeliveries(db::Connection& connection, const std::vector<Taken>& taken, int year, Dice& dice) {
  // Quarters are counted across the whole contest: year 2, quarter 3 is quarter 7, and the last
  // quarter is 24.
  const int lastQuarter = kYears * 4;
  int receivables = 0;
  for (const auto& t : taken) {
    // A defaulted order starts in the next year's first quarter, year × 4 + 1.
    int start = t.defaulted ? year * 4 + 1 : (year - 1) * 4 + deliveryQuarter(t.order->condition1, dice);
    int due = start + t.order->term;
    // When an order falls due after this year's last quarter, its whole total is still owed: a
    // start of 7 with a term of 2 gives due 9, past 8.
    if (due > year * 4) receivables += t.order->total;
    // The finished flag is set only when the order falls due within the contest.
    connection.execute("update 市场订单 set 开始时间=" + db::quote(text(start)) + ",到期时间=" + db::quote(text(due)) +
                       ",完毕标志=" + db::quote(due <= lastQuarter ? "1" : "") +
                       " where 订单号=" + db::quote(t.order->number));
  }
  return receivables;
}

// Corporate tax: a quarter of the profit once the losses of earlier years are made good.
int taxOn(int profitBeforeTax, int openingEquity) {
  // Losses that leave equity below the opening 64 are made good first: with opening equity 60 and
  // a profit of 10, only 6 is taxed, for a tax of 1; a loss gives no tax.
  int taxable = std::min(profitBeforeTax, openingEquity + profitBeforeTax - kOpeningEquity);
  return taxable > 0 ? taxable / 4 : 0;
}

// The team fills its reports in the declaration window: the automatic fill, its own figures, the
// cash that makes both sides meet, and a save that carries its equity forward.
double declareReports(db::Connection& connection, Company& company, int year, const YearCosts& costs,
                      const ClosingItems& items) {
  using namespace reports;
  ReportDeclaration declaration(text(year));
  declaration.chooseCompany(connection, company.code());
  declaration.autoFill(connection);
  ReportSet& set = declaration.set;

  const int expenseLines[] = {
      costs.maintenance, costs.rent, costs.changeover, costs.marketDevelopment, costs.certification, costs.research, 0};
  // Expense rows 3 to 9 take the seven lines, the last set to zero.
  for (int i = 0; i < 7; ++i) set.Grid1.setNumber(3 + i, kExpenseAmount, expenseLines[i]);
  set.Grid2.setNumber(6, kProfitCurrent, costs.depreciation);
  set.Grid2.setNumber(8, kProfitCurrent, costs.interest);
  set.Grid2.setNumber(9, kProfitCurrent, -costs.penalty);
  // Tax is zeroed before the first recalculation so that row 10 holds the profit before tax; the
  // tax is then computed from it and the opening equity in row 12.
  set.Grid2.setNumber(11, kProfitCurrent, 0);
  表格重算(set);
  int openingEquity = static_cast<int>(set.Grid3.number(12, kLiabilityOpening));
  set.Grid2.setNumber(11, kProfitCurrent, taxOn(static_cast<int>(set.Grid2.number(10, kProfitCurrent)), openingEquity));

  // Cash in row 2 is set to zero, and so are the short loans in row 3 on the other side, so that
  // the difference between the totals gives the cash.
  const std::pair<int, int> assets[] = {{2, 0},
                                        {3, items.receivables},
                                        {4, items.workInProgress},
                                        {5, items.finishedGoods},
                                        {6, items.rawMaterials},
                                        {9, items.land},
                                        {10, items.machinery},
                                        {11, items.construction}};
  for (auto [row, value] : assets) set.Grid3.setNumber(row, kAssetClosing, value);
  const std::pair<int, int> liabilities[] = {{2, items.longLoans}, {3, 0}, {4, items.payables}, {6, items.dueLoans}};
  for (auto [row, value] : liabilities) set.Grid3.setNumber(row, kLiabilityClosing, value);
  set.Grid3.setText(9, kLiabilityClosing, set.Grid3.text(9, kLiabilityOpening));  // 股东资本
  表格重算(set);

  // Liabilities and equity minus the assets without cash is the cash the sheet needs in order to
  // balance.
  int cash = static_cast<int>(set.Grid3.number(kGrandTotalRow, kLiabilityClosing) -
                              set.Grid3.number(kGrandTotalRow, kAssetClosing));
  // Short loans raise cash and liabilities by the same amount, so the balance holds.
  int shortLoans = Company::fitShortLoans(cash);
  // The short loans are kept for next year's interest.
  company.keepShortLoans(shortLoans);
  set.Grid3.setNumber(2, kAssetClosing, cash + shortLoans);
  set.Grid3.setNumber(3, kLiabilityClosing, shortLoans);
  表格重算(set);
  去除零功能(set);
  // The totals are compared as displayed text after zero removal; any difference stops the whole
  // contest.
  if (set.Grid3.text(kGrandTotalRow, kAssetClosing) != set.Grid3.text(kGrandTotalRow, kLiabilityClosing))
    throw std::logic_error("unbalanced reports of " + company.code());
  declaration.provisionalSave(connection);
  // The closing equity in row 12 becomes the year's equity in the Story.
  return set.Grid3.number(12, kLiabilityClosing);
}

void playYear(db::Connection& connection, std::vector<Company>& companies, int year, bool lastYear, Dice& dice,
              Story& story) {
  const std::string y = text(year);
  // All teams' finance flags are cleared first, then set again for each team whose reports are
  // submitted.
  connection.execute("update 系统参数 set 年度业务点=" + db::quote(y));
  connection.execute("update 公司业务标志信息 set 财务标志='0'");
  auto orders = ordersOfYear(connection, year);

  // A cell is open when the year has orders for that market and product.
  Grid open{};
  for (const auto& market : core::markets())
    for (int p = 0; p < kProducts; ++p)
      open[market.sortKey - 1][p] = hasOrders(orders, market.name, core::products()[p]) ? 1 : 0;
  std::vector<AdvertisingPlan> plans;
  // All plans are drawn before any is submitted, so the dice serves the plans, then the submission
  // shuffle, then the meeting.
  for (const auto& company : companies) plans.push_back(company.advertising(year, open, dice));
  submitAdvertising(connection, companies, plans, year, dice);

  auto taken = playMeeting(connection, companies, plans, orders, year, dice);
  for (size_t c = 0; c < companies.size(); ++c) {
    Company& company = companies[c];
    // Defaults are settled before deliveries, because deliveries read the defaulted flags.
    int penalty = settleDefaults(connection, company, taken[c], year);
    int receivables = recordDeliveries(connection, taken[c], year, dice);
    int units = 0;
    YearSummary summary;
    for (const auto& t : taken[c]) {
      // Units count every taken order, defaulted ones too; close keeps the carried stock from
      // going below zero.
      units += t.order->quantity;
      summary.sales += t.order->total;
      summary.defaults += t.defaulted ? 1 : 0;
    }
    for (const auto& market : plans[c])
      for (int amount : market) summary.advertising += amount;
    // Costs come before close, which changes the machinery and loans that costs reads.
    YearCosts costs = company.costs(year, penalty);
    ClosingItems items = company.close(year, units, receivables);
    summary.equity = declareReports(connection, company, year, costs, items);
    // The team's program submits the reports.
    if (!(lastYear && company.code() == kLateTeam))
      connection.execute("update 公司业务标志信息 set 财务标志='1' where 公司名称=" + db::quote(company.code()));
    story[c].push_back(summary);
  }
}

}  // namespace

Story playContest(db::Connection& connection, std::vector<Company>& companies, int years, std::uint64_t seed) {
  Dice dice(seed);
  Story story(companies.size());
  // Every year uses the one dice and is told whether it is the last.
  for (int year = 1; year <= years; ++year) playYear(connection, companies, year, year == years, dice, story);
  return story;
}

std::vector<Company> classOf(int companies) {
  std::vector<Company> list;
  // The first profiles are taken in order; asking for more than sixteen gives all sixteen.
  for (auto& profile : classProfiles())
    if (static_cast<int>(list.size()) < companies) list.emplace_back(std::move(profile));
  return list;
}

fs::path writeDemoContest(const fs::path& install, const fs::path& work, const fs::path& folder,
                          const ContestSize& size, std::ostream* out) {
  auto connection = tools::makeStandardContest(install, work, size.companies);
  std::vector<Company> companies = classOf(size.companies);
  Story story = playContest(*connection, companies, size.years, kSeed);
  fs::path target = tools::backUpInto(*connection, folder, "沙盘演示数据", size.companies);
  // The connection is dropped before the work folder, which holds the database, is removed.
  connection.reset();
  fs::remove_all(work);
  if (out) printStory(*out, companies, story);
  return target;
}

void printStory(std::ostream& out, const std::vector<Company>& companies, const Story& story) {
  // One line per company: its equity at each year's end, with that year's sales, advertising and
  // defaults in brackets.
  out << "company  equity by year (sales/advertising/defaults)\n";
  for (size_t c = 0; c < companies.size(); ++c) {
    out << std::setw(4) << companies[c].code() << " ";
    for (const auto& s : story[c])
      out << std::setw(5) << s.equity << " (" << s.sales << "/" << s.advertising << "/" << s.defaults << ")";
    out << "\n";
  }
}

}  // namespace demo
