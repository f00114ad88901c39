/*
 * Implements the demonstration's company model: a splitmix64 dice, the sixteen fixed class
 * profiles, and each company's yearly capacity, advertising, costs and closing. A profile fixes
 * the years in which products, markets, certificates and lines arrive. Company derives everything
 * from that profile plus the books it carries (machinery, loans, stock), which only close and
 * keepShortLoans change. A year's costs must be read before close, since costs uses the machinery
 * and loans that close updates. The caller passes in one Dice, so the order of calls decides which
 * draw each choice gets.
 */
#include "demo/CompanyModel.h"

#include <algorithm>
#include <cmath>

namespace demo {

double Dice::next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 53 bits scaled by 2^-53 give a value in [0, 1), so a draw never reaches 1.
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

// Because next stays below 1, the result stays within low..high inclusive: between(-1, 1) takes
// the whole part of a value in [0, 3), giving -1, 0 or 1.
int Dice::between(int low, int high) { return low + static_cast<int>(next() * (high - low + 1)); }

std::vector<Profile> classProfiles() {
  using S = Strategy;
  // code, strategy, ambition, product years P1..P4, market years 本地..国际, line years,
  // ISO9000, ISO14000, overcommit, loan per line
  return {
      {"U1", S::Aggressive, 1.3, {1, 2, 3, 5}, {1, 1, 2, 3, 4}, {1, 2, 2, 3, 4}, 3, 4, 1.0, 20},
      {"U2", S::Balanced, 1.0, {1, 2, 4, 0}, {1, 1, 2, 3, 0}, {2, 3, 4}, 3, 5, 1.0, 0},
      {"U3", S::Cautious, 0.8, {1, 2, 0, 0}, {1, 1, 3, 0, 0}, {3}, 4, 0, 0.9, 0},
      {"U4", S::Aggressive, 1.2, {1, 2, 3, 0}, {1, 1, 2, 4, 0}, {1, 3, 4}, 3, 0, 1.3, 20},
      {"U5", S::Balanced, 1.1, {1, 2, 4, 5}, {1, 1, 2, 3, 5}, {2, 2, 4, 5}, 3, 5, 1.05, 20},
      {"U6", S::Cautious, 0.9, {1, 3, 0, 0}, {1, 1, 2, 0, 0}, {2, 4}, 4, 0, 0.95, 0},
      {"U7", S::Aggressive, 0.66, {1, 2, 3, 4}, {1, 1, 2, 3, 4}, {1, 1, 2, 2, 3, 3}, 3, 4, 1.25, 20},
      {"U8", S::Balanced, 0.9, {1, 3, 4, 0}, {1, 1, 3, 4, 5}, {3, 4, 4, 5}, 4, 5, 1.0, 20},
      {"U9", S::Aggressive, 1.25, {1, 2, 3, 5}, {1, 1, 2, 3, 4}, {1, 2, 3, 4}, 3, 4, 1.05, 20},
      {"U10", S::Cautious, 0.7, {1, 4, 0, 0}, {1, 1, 0, 0, 0}, {}, 0, 0, 0.9, 0},
      {"U11", S::Balanced, 1.0, {1, 2, 3, 0}, {1, 1, 2, 4, 0}, {2, 3, 5}, 3, 0, 1.0, 20},
      {"U12", S::Cautious, 0.85, {1, 2, 0, 0}, {1, 1, 2, 0, 0}, {3, 5}, 4, 0, 1.0, 0},
      {"U13", S::Balanced, 1.1, {1, 3, 3, 0}, {1, 1, 2, 3, 0}, {2, 3, 4}, 3, 5, 1.0, 20},
      {"U14", S::Aggressive, 1.35, {1, 2, 4, 4}, {1, 1, 2, 4, 4}, {1, 2, 3, 3}, 3, 4, 1.15, 20},
      {"U15", S::Balanced, 1.1, {1, 2, 3, 0}, {1, 1, 3, 4, 0}, {2, 4}, 4, 0, 1.0, 0},
      {"U16", S::Cautious, 0.75, {1, 3, 0, 0}, {1, 1, 4, 0, 0}, {4}, 0, 0, 0.9, 0},
  };
}

namespace {

// Years of development before a product or market first sells, and the cost of each such year.
constexpr std::array<int, kProducts> kProductDevelopmentYears{0, 1, 2, 2};
constexpr std::array<int, kProducts> kProductDevelopmentCost{0, 6, 6, 9};
constexpr std::array<int, kMarkets> kMarketDevelopmentYears{0, 0, 1, 2, 3};
constexpr int kIso9000Years = 2, kIso9000Cost = 1;
constexpr int kIso14000Years = 2, kIso14000Cost = 2;
constexpr int kOldLines = 4, kOldLineUnits = 2, kNewLineUnits = 4, kLinePrice = 16;
constexpr int kRent = 4;  // a rented second plant once more than two new lines stand
constexpr int kMaxStock = 6;

// Whether year falls in the development years just before firstYear.
bool developing(int firstYear, int years, int year) {
  // Example: a product first sold in year 3 with two development years is developing in years 1
  // and 2; a first year of 0, or zero development years, never develops.
  return firstYear > 0 && year < firstYear && year >= firstYear - years;
}

// A first year of 0 never holds.
bool holds(int firstYear, int year) { return firstYear > 0 && firstYear <= year; }

}  // namespace

bool Company::sells(int year, int market, int product) const {
  return holds(profile_.marketYear[market], year) && holds(profile_.productYear[product], year);
}

bool Company::holdsIso9000(int year) const { return holds(profile_.iso9000Year, year); }
bool Company::holdsIso14000(int year) const { return holds(profile_.iso14000Year, year); }

int Company::producingLines(int year) const {
  // A line counts from the year after it was built: lineYears {1, 2, 2} give 0 producing lines in
  // year 1, 1 in year 2 and 3 in year 3.
  return static_cast<int>(
      std::count_if(profile_.lineYears.begin(), profile_.lineYears.end(), [year](int built) { return built < year; }));
}

int Company::linesStarted(int year) const {
  return static_cast<int>(std::count(profile_.lineYears.begin(), profile_.lineYears.end(), year));
}

int Company::available(int year) const {
  // The four old lines make 2 units each and each producing new line makes 4, plus the carried
  // stock: one new line and 2 units in stock give 8 + 4 + 2 = 14.
  return kOldLines * kOldLineUnits + kNewLineUnits * producingLines(year) + stock_;
}

Grid Company::advertising(int year, const Grid& open, Dice& dice) const {
  struct Choice {
    double weight;
    int market, product;
  };
  std::vector<Choice> choices;
  for (int m = 0; m < kMarkets; ++m) {
    for (int p = 0; p < kProducts; ++p) {
      if (!open[m][p] || !sells(year, m, p)) continue;
      // Every eligible cell draws once, in market-then-product order, so the number of draws
      // depends on how many cells are open and sold.
      double weight = 1 + dice.next() * 0.6;
      if (p > 0 && profile_.productYear[p] == year) weight *= 1.6;  // launching a product
      if (p == 0 && year > 3) weight *= 0.6;                        // the old product fades
      if (m == 0) weight *= 1.2;                                    // the home market
      choices.push_back({weight, m, p});
    }
  }
  // The stable sort keeps the market-then-product order among equal weights.
  std::stable_sort(choices.begin(), choices.end(),
                   [](const Choice& a, const Choice& b) { return a.weight > b.weight; });
  size_t focus = profile_.strategy == Strategy::Aggressive ? 7 : profile_.strategy == Strategy::Balanced ? 5 : 3;
  // The focus widens by one every second year: a cautious team looks at 3 cells in year 1 and 6 in
  // year 6.
  focus += static_cast<size_t>(year / 2);
  if (choices.size() > focus) choices.resize(focus);

  double base = profile_.strategy == Strategy::Aggressive ? 9 : profile_.strategy == Strategy::Balanced ? 7 : 4;
  double growth = profile_.strategy == Strategy::Aggressive ? 3 : profile_.strategy == Strategy::Balanced ? 2 : 1;
  // Example: an aggressive team of ambition 1.3 has 1.3 × (9 + 3 × 2) = 19.5 to spread in year 3.
  double budget = profile_.ambition * (base + growth * (year - 1));
  double weights = 0;
  for (const auto& c : choices) weights += c.weight;
  Grid plan{};
  for (const auto& c : choices) {
    // Each kept cell gets its weighted share of the budget, moved by -1 to 1 and never below 1;
    // with no choices, the plan stays all zero.
    int amount = static_cast<int>(std::lround(budget * c.weight / weights)) + dice.between(-1, 1);
    plan[c.market][c.product] = std::max(amount, 1);
  }
  return plan;
}

YearCosts Company::costs(int year, int penalty) const {
  YearCosts c;
  int newLines = producingLines(year);
  c.maintenance = kOldLines + newLines;
  // Rent is due when more than two new lines produce next year, that is, when more than two were
  // built by this year.
  c.rent = producingLines(year + 1) > 2 ? kRent : 0;
  for (int p = 1; p < kProducts; ++p) {
    // Changeover is charged once for each product from P2 on, in its first year of sale; P1 never
    // costs changeover or research.
    if (profile_.productYear[p] == year) c.changeover += 1;
    if (developing(profile_.productYear[p], kProductDevelopmentYears[p], year))
      c.research += kProductDevelopmentCost[p];
  }
  for (int m = 0; m < kMarkets; ++m)
    if (developing(profile_.marketYear[m], kMarketDevelopmentYears[m], year)) c.marketDevelopment += 1;
  if (developing(profile_.iso9000Year, kIso9000Years, year)) c.certification += kIso9000Cost;
  if (developing(profile_.iso14000Year, kIso14000Years, year)) c.certification += kIso14000Cost;
  // The opening machinery of 13 gives (13 + 2) / 5 = 3; any positive machinery gives at least 1.
  c.depreciation = machinery_ > 0 ? std::max(1, (machinery_ + 2) / 5) : 0;
  // Interest is a tenth of the long and due loans plus a twentieth of the short loans, each
  // rounded up: 40 long and 20 short give 4 + 1 = 5.
  c.interest = (longLoans_ + dueLoans_ + 9) / 10 + (shortLoans_ + 19) / 20;
  c.penalty = penalty;
  return c;
}

ClosingItems Company::close(int year, int unitsSold, int receivables) {
  ClosingItems items;
  int lines = kOldLines + producingLines(year);
  bool newerProducts = holds(profile_.productYear[2], year) || holds(profile_.productYear[3], year);
  // Stock is what remained unsold, capped at 6; selling more than is available leaves none.
  stock_ = std::clamp(available(year) - unitsSold, 0, kMaxStock);

  // This is read before machinery changes, since costs derives depreciation from it.
  int depreciation = costs(year, 0).depreciation;
  // Lines begun last year join machinery now at 16 each, while this year's lines show as
  // construction.
  machinery_ += kLinePrice * linesStarted(year - 1) - depreciation;
  longLoans_ += profile_.loanPerLine * linesStarted(year);
  if (year == 5) dueLoans_ = 0;  // the opening long-term loan is repaid
  // In year 4, 40 of the long loans become due, and in year 5 they are repaid.
  if (year == 4 && longLoans_ >= 40) {
    longLoans_ -= 40;
    dueLoans_ = 40;
  }

  items.receivables = receivables;
  // Work in progress is 3 per line once P3 or P4 is sold, and otherwise 2.
  items.workInProgress = lines * (newerProducts ? 3 : 2);
  items.finishedGoods = stock_ * 2;
  items.rawMaterials = lines;
  items.land = 40;
  items.machinery = machinery_;
  items.construction = kLinePrice * linesStarted(year);
  items.longLoans = longLoans_;
  items.dueLoans = dueLoans_;
  return items;
}

int Company::fitShortLoans(int cashWithoutShortLoans) {
  if (cashWithoutShortLoans >= kCashFloor) return 0;
  int missing = kCashFloor - cashWithoutShortLoans;
  // Rounds the shortfall up to whole steps: cash of -12 misses 17, which gives 20; cash of 5 or
  // more needs none.
  return (missing + kLoanStep - 1) / kLoanStep * kLoanStep;
}

}  // namespace demo
