#pragma once
// The bid ranking of the order meeting: last year's sales ranks and leaders, the ranking list of
// one market and product, and the selection order of each of the four passes.
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/Random.h"
#include "core/TextGrid.h"
#include "db/Connection.h"

namespace meeting {

inline constexpr const char* kRankingDone = "系统自动计算排名完毕";
inline constexpr const char* kLeaderInDefault = "违约中";
inline constexpr const char* kNoLeader = "无";
inline constexpr int kPassCount = 4;

// Ranking list columns: the company, its advertising for the product, for the certificates and in
// the whole market, and its rank in the market last year.
enum ListColumn : int { kListCompany, kListProduct, kList9K, kList14K, kListTotal, kListLastRank, kListColumns };

// The year whose sales 排名计算 ranks: the year before the current one as a single digit, "0" to
// "5" for current years "1" to "6" (blanks around ignored), and "" for any other year, so that a
// current year outside the contest ranks nothing. (Where a year before is only computed, as for
// last year's leaders, it is core::yearBefore.)
std::string rankedYear(const std::string& currentYear);

// One company's sales in one market of a year, as 销售排名表 holds it.
struct MarketSales {
  std::string company;
  std::string total;  // as stored: the plain decimal form of the sum
  std::string rank;
};

// Numbers the companies of one market by their sales total, highest first: rank "1", "2", …
// Equal totals take consecutive ranks in company order (U1, U2, … U10, letter case ignored).
void 市场排序(std::vector<MarketSales>& market);

// Rebuilds last year's 销售排名表 from the orders taken in that year, ranks every market and flags
// each leader with one or more default records in its market and year. One transaction: a
// failure (db::Error) leaves the previous ranking. Other years' rows are not touched.
void 排名计算(db::Connection& connection, const std::string& currentYear);

// Clears the list to its header row and fills columns 0 to 4: one row per company with an
// advertising row for the year and market (at most companyCount, in company order), its amount
// for the product as stored and its total in the market when above 0. One statement.
void 显示公司数据(db::Connection& connection, core::TextGrid& list, const std::string& year, const std::string& market,
                  const std::string& product, int companyCount);

// Fills column 5 of the list with each company's rank in the market in year (the year before the
// current one). Returns the leader label's new text when the leader is in the list: its code, or
// "违约中" when it defaulted; nothing when no leader was found (the label is the board's to keep
// or reset). One statement.
std::optional<std::string> 排名显示(db::Connection& connection, core::TextGrid& list, const std::string& year,
                                    const std::string& market);

// The pass threshold: a company takes part in pass n when its product advertising is above it.
double passThreshold(int pass);

// What the passes of one market read besides the ranking list: the companies with one or more
// default records in the market last year, and every company's submission stamp (by code, letter
// case and trailing blanks ignored as the database compares codes).
struct PassFacts {
  std::set<std::string> inDefault;
  std::map<std::string, double> stamps;
};
PassFacts readPassFacts(db::Connection& connection, const std::string& currentYear, const std::string& market);

// One company's row of 投标排名.
struct PassEntry {
  std::string company;
  double advertising = 0;  // 广告费
  double total = 0;        // 广告综合
  double lastRank = 0;     // 上年排名: 9 in default
  double draw = 0;         // 随机号: 100 − stamp for a company with a flag row
  bool priority = false;   // 优先权
};

// The companies of pass n (1 to 4) from the ranking list as 显示公司数据 and 排名显示 left it, in
// selection order: priority, product advertising, market advertising (higher first), last year's
// rank (lower first), 随机号 (higher first), then company order. Every participant gets a draw
// from random, reseeded before each company.
std::vector<PassEntry> passEntries(const core::TextGrid& list, int pass, int companyCount, const PassFacts& facts,
                                   core::Random& random);
// Leaves 投标排名 holding the entries in order, in the caller's transaction: emptied and written
// again, unless it already holds exactly these rows in this order (then nothing is written, and a
// refresh that changes nothing costs no commit to disk).
void writePass(db::Connection& connection, const std::vector<PassEntry>& entries);
// The pass's line: the company codes in selection order without separator.
std::string passLine(const std::vector<PassEntry>& entries);

// Rebuilds 投标排名 for pass n (1 to 4) and returns the pass's line. One transaction: a failure
// (db::Error) leaves the previous pass in the table.
std::string 投标排序(db::Connection& connection, const core::TextGrid& list, int pass, int companyCount,
                     const std::string& currentYear, const std::string& market, core::Random& random);

}  // namespace meeting
