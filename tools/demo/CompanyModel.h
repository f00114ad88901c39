#pragma once
// The small economic model behind the demonstration contest: what each company of a played class
// decides (markets, products, lines, advertising) and what its year costs, so that its reports
// tell a plausible story. Pure arithmetic on whole numbers; the database work is the driver's.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Random.h"

namespace demo {

// A fixed-seed generator (splitmix64) behind the system's random interface: the same seed gives
// the same contest on every run and every machine. Reseeding keeps the sequence, so the meeting
// logic, which reseeds before each draw, stays reproducible.
class Dice : public core::Random {
 public:
  explicit Dice(std::uint64_t seed) : state_(seed) {}
  double next() override;
  void reseed() override {}
  int between(int low, int high);  // inclusive
  bool chance(double probability) { return next() < probability; }

 private:
  std::uint64_t state_;
};

enum class Strategy { Aggressive, Balanced, Cautious };

inline constexpr int kYears = 6;
inline constexpr int kMarkets = 5;   // 本地, 区域, 国内, 亚洲, 国际
inline constexpr int kProducts = 4;  // P1..P4

// Market index × product index.
using Grid = std::array<std::array<int, kProducts>, kMarkets>;

// What a team decided at the start of the contest (and kept to, more or less).
struct Profile {
  std::string code;
  Strategy strategy;
  double ambition;                         // scales the advertising
  std::array<int, kProducts> productYear;  // first year a product sells; 0 never
  std::array<int, kMarkets> marketYear;    // first year a market sells; 0 never
  std::vector<int> lineYears;              // a new line is built in each of these years
  int iso9000Year;                         // first year the certificate holds; 0 never
  int iso14000Year;
  double overcommit;  // share of its capacity the team bids for; above 1 brings defaults
  int loanPerLine;    // long-term loan taken for each new line
};

// The sixteen teams of the demonstration class.
std::vector<Profile> classProfiles();

// The year's figures of one company that its reports are made of (besides what the report
// library fills from orders and advertising).
struct YearCosts {
  int maintenance = 0;  // 维修费
  int rent = 0;         // 租金
  int changeover = 0;   // 转产费
  int marketDevelopment = 0;
  int certification = 0;
  int research = 0;  // 产品研发
  int depreciation = 0;
  int interest = 0;  // 财务支出
  int penalty = 0;   // default penalties, booked as 其他支出
};

// The closing balance sheet items other than cash and equity.
struct ClosingItems {
  int receivables = 0, workInProgress = 0, finishedGoods = 0, rawMaterials = 0;
  int land = 0, machinery = 0, construction = 0;
  int longLoans = 0, shortLoans = 0, payables = 0, dueLoans = 0;
};

// One company through the contest: its profile and the books carried from year to year.
class Company {
 public:
  explicit Company(Profile profile) : profile_(std::move(profile)) {}
  const Profile& profile() const { return profile_; }
  const std::string& code() const { return profile_.code; }

  bool sells(int year, int market, int product) const;
  bool holdsIso9000(int year) const;
  bool holdsIso14000(int year) const;
  // Units the company can deliver in the year: the capacity of its lines and last year's stock.
  int available(int year) const;
  // The year's advertising per market and product: a budget that grows with the team's
  // ambition, spread over the few markets and products it cares most about among those it sells
  // and the meeting offers (open).
  Grid advertising(int year, const Grid& open, Dice& dice) const;

  // The year's costs; the meeting's outcome gives the units sold and the penalties.
  YearCosts costs(int year, int penalty) const;
  // Closes the year: the balance sheet items with the short-term loans still to be fitted
  // (fitShortLoans), and the stock carried on.
  ClosingItems close(int year, int unitsSold, int receivables);
  // The short-term loans, in steps of kLoanStep, that keep the cash at kCashFloor or above,
  // given the cash the sheet would show without any; last year's are repaid or rolled over.
  static int fitShortLoans(int cashWithoutShortLoans);
  void keepShortLoans(int amount) { shortLoans_ = amount; }

 private:
  int producingLines(int year) const;  // new lines producing in the year
  int linesStarted(int year) const;

  Profile profile_;
  // Carried books (opening figures of the standard sheet).
  int machinery_ = 13;
  int longLoans_ = 40;
  int dueLoans_ = 0;
  int shortLoans_ = 0;
  int stock_ = 0;  // finished units carried into the next year
};

inline constexpr int kCashFloor = 5;
inline constexpr int kLoanStep = 20;

}  // namespace demo
