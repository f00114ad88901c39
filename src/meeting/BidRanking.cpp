/*
 * Ranks companies' sales per market and orders the companies bidding in one pass. 排名计算 sums a
 * year's orders per company and market, ranks the five markets with 市场排序 and rewrites 销售排名表,
 * marking defaulting leaders of the year before. 显示公司数据 lays out a list grid of one product's
 * advertising in one market, and 排名显示 then adds each company's stored rank and names the leader.
 * 投标排序 reads that grid's columns, so it must follow those two. It keeps the companies above the
 * pass's threshold, orders them, stores the order in 投标排名 and returns their codes joined.
 */
#include "meeting/BidRanking.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/Codes.h"
#include "core/Numeric.h"
#include "core/Text.h"
#include "db/Quote.h"

namespace meeting {

namespace {

// Twips: narrow figure columns, the two last as wide as their four-character headers.
constexpr int kListWidths[kListColumns] = {720, 540, 540, 600, 840, 840};
constexpr int kListHeaderHeight = 500;
constexpr int kListRowHeight = 360;

std::string q(const std::string& value) { return db::escape(value); }

// The product's position among P1 to P4; only the four products pass.
size_t productIndex(const std::string& product) {
  for (size_t i = 0; i < core::products().size(); ++i)
    if (core::products()[i] == product) return i;
  // A name outside the four products throws instead of selecting a column past P4.
  throw std::invalid_argument("unknown product " + product);
}

void layOutList(core::TextGrid& list, const std::string& product, int dataRows) {
  // The header row plus one row per company read.
  list.resize(1 + dataRows, kListColumns);
  list.clear();
  list.fixedRows = 1;
  list.fixedColumns = 0;
  list.columnWidths.assign(std::begin(kListWidths), std::end(kListWidths));
  list.rowHeights.assign(1 + dataRows, kListRowHeight);
  list.rowHeights[0] = kListHeaderHeight;
  // The second header is the product's own name, so the column shows which product is listed.
  const std::string headers[kListColumns] = {"公司", product, "9K", "14K", "广告总和", "上年排名"};
  for (int c = 0; c < kListColumns; ++c) list.setText(0, c, headers[c]);
}

// Whether the company has a default record in the market and year (any number of them).
bool inDefault(db::Connection& connection, const std::string& company, const std::string& market,
               const std::string& year) {
  auto rs = connection.query("select count(*) from 违约情况 where 公司='" + q(company) + "' and 市场='" + q(market) +
                             "' and 年度='" + q(year) + "'");
  // count(*) without grouping returns one row; an empty result still reads as no default.
  return !rs.empty() && rs.number(0, 0) > 0;
}

}  // namespace

std::string rankedYear(const std::string& currentYear) {
  std::string year = core::trim(currentYear);
  // Only a single digit 1 to 6 has a ranked year, one less: "3" gives "2", "1" gives "0"; "7" or
  // "10" give an empty string.
  if (year.size() == 1 && year[0] >= '1' && year[0] <= '6') return std::string(1, static_cast<char>(year[0] - 1));
  return "";
}

void 市场排序(std::vector<MarketSales>& market) {
  struct Key {
    double total;
    std::string company;
  };
  std::vector<std::pair<Key, MarketSales*>> order;
  for (auto& sales : market) order.push_back({{core::readNumber(sales.total), core::codeKey(sales.company)}, &sales});
  // Company order breaks ties (shorter code first), so equal totals rank the same way on every
  // engine and every run.
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    if (a.first.total != b.first.total) return a.first.total > b.first.total;
    if (a.first.company.size() != b.first.company.size()) return a.first.company.size() < b.first.company.size();
    return a.first.company < b.first.company;
  });
  // Ranks start at 1 and stay distinct even for equal totals: totals 50, 50, 20 give ranks 1, 2,
  // 3.
  for (size_t i = 0; i < order.size(); ++i) order[i].second->rank = core::formatInt(static_cast<long long>(i + 1));
}

void 排名计算(db::Connection& connection, const std::string& currentYear) {
  const std::string p = rankedYear(currentYear);
  const std::string before = core::yearBefore(currentYear);
  // The rewrite of the ranked year and the default marks commit together.
  db::Transaction transaction(connection);
  auto totals =
      connection.query("SELECT 选择公司,市场,sum(CONVERT(float, 总额)) AS 销售总和 From 市场订单 WHERE 年度='" + q(p) +
                       "' and 选择公司<>'' group by 选择公司,市场 order by 销售总和 desc");
  // Earlier rows of the year go first, so running again replaces the ranks instead of adding a
  // second set.
  connection.execute("delete from 销售排名表 where 年度='" + q(p) + "'");
  // The five markets are ranked before their rows are written, so each row is written once; a
  // market of another name keeps an empty rank.
  std::map<std::string, std::vector<MarketSales>> byMarket;
  std::vector<std::pair<std::string, MarketSales>> others;
  for (size_t i = 0; i < totals.rowCount(); ++i) {
    MarketSales sales{totals.text(i, 0), core::formatNumber(totals.number(i, 2)), ""};
    const std::string market = totals.text(i, 1);
    // Trailing blanks are cut only for matching; an unranked market is written back with its text
    // exactly as read.
    const std::string name = market.substr(0, market.find_last_not_of(' ') + 1);  // as 市场='本地' compares
    bool ranked = false;
    for (const auto& m : core::markets()) ranked = ranked || name == m.name;
    if (ranked)
      byMarket[name].push_back(std::move(sales));
    else
      others.emplace_back(market, std::move(sales));
  }
  auto insert = [&](const std::string& market, const MarketSales& sales) {
    // The sixth value is written empty; leaders in default get 违约='1' below.
    connection.execute("insert into 销售排名表 values('" + q(sales.company) + "','" + q(p) + "','" + q(market) + "','" +
                       sales.total + "','" + sales.rank + "','')");
  };
  // Markets are written in the map's name order, not the order of core::markets().
  for (auto& [market, sales] : byMarket) {
    市场排序(sales);
    for (const auto& s : sales) insert(market, s);
  }
  for (const auto& [market, sales] : others) insert(market, sales);

  // A leader of the year before is marked when it has any default record in that market and year;
  // every matching row gets the mark.
  auto leaders = connection.query("select 公司,市场 from 销售排名表 where 年度='" + q(before) + "' and 排名='1'");
  for (size_t i = 0; i < leaders.rowCount(); ++i) {
    const std::string company = leaders.text(i, 0);
    const std::string market = leaders.text(i, 1);
    if (inDefault(connection, company, market, before))
      connection.execute("update 销售排名表 set 违约='1' where 公司='" + q(company) + "' and 市场='" + q(market) +
                         "' and 年度='" + q(before) + "'");
  }
  transaction.commit();
}

void 显示公司数据(db::Connection& connection, core::TextGrid& list, const std::string& year, const std::string& market,
                  const std::string& product, int companyCount) {
  // An unknown product throws here, before anything is read.
  const size_t p = productIndex(product);
  // All four amounts in one statement: the product's as stored, and the market total summed as
  // CONVERT(float, …) would (empty or non-numeric text counts 0).
  auto rs =
      connection.query("select top " + core::formatInt(companyCount) + " 公司,P1,P2,P3,P4 from 广告费 where 年度='" +
                       q(year) + "' and 市场='" + q(market) + "' order by len(公司),公司");
  layOutList(list, core::products()[p], static_cast<int>(rs.rowCount()));
  for (size_t i = 0; i < rs.rowCount(); ++i) {
    int r = static_cast<int>(i) + 1;
    list.setText(r, kListCompany, rs.text(i, 0));
    // Column 1+p is the product's own column among P1 to P4.
    list.setText(r, kListProduct, rs.text(i, 1 + p));
    double total = 0;
    for (size_t c = 1; c <= 4; ++c) total += core::readNumber(rs.text(i, c));
    // A total of 0 leaves the total cell empty.
    if (total > 0) list.setNumber(r, kListTotal, total);
  }
}

std::optional<std::string> 排名显示(db::Connection& connection, core::TextGrid& list, const std::string& year,
                                    const std::string& market) {
  // The market's ranks in one statement; a company counts only when it has exactly one row.
  auto rs = connection.query("SELECT 公司,排名,违约 From 销售排名表 WHERE 市场='" + q(market) + "' and 年度='" +
                             q(year) + "'");
  std::map<std::string, std::vector<size_t>> rowsOfCompany;
  // Companies are matched by codeKey, so a stored name and a listed one need only share that key.
  for (size_t i = 0; i < rs.rowCount(); ++i) rowsOfCompany[core::codeKey(rs.text(i, 0))].push_back(i);
  std::optional<std::string> leader;
  for (int r = 1; r < list.rows(); ++r) {
    const std::string company = list.text(r, kListCompany);
    auto found = rowsOfCompany.find(core::codeKey(company));
    // A company with no row, or with two or more rows, keeps its cell as it is.
    if (found == rowsOfCompany.end() || found->second.size() != 1) continue;
    const size_t i = found->second.front();
    const std::string rank = core::trim(rs.text(i, 1));
    // A rank that reads as 0 clears the cell and can never make a leader.
    if (core::readNumber(rank) == 0) {
      list.setText(r, kListLastRank, "");
      continue;
    }
    list.setText(r, kListLastRank, rank);
    if (rank != "1") continue;
    const std::string fault = core::trim(rs.text(i, 2));
    // Rank 1 with an empty 违约 makes the company the leader, with "1" it gives kLeaderInDefault,
    // and other text leaves the leader unchanged; a later rank-1 row overrides an earlier one.
    if (fault.empty())
      leader = company;
    else if (fault == "1")
      leader = kLeaderInDefault;
  }
  return leader;
}

double passThreshold(int pass) {
  if (pass < 1 || pass > kPassCount) throw std::invalid_argument("pass out of range");
  // Pass 1 gives 0 and pass 2 gives 2, each pass 2 higher.
  return 2.0 * (pass - 1);
}

PassFacts readPassFacts(db::Connection& connection, const std::string& currentYear, const std::string& market) {
  PassFacts facts;
  auto defaults = connection.query("select distinct 公司 from 违约情况 where 市场='" + q(market) + "' and 年度='" +
                                   q(core::yearBefore(currentYear)) + "'");
  // Defaulting companies are keyed by codeKey, as passEntries looks them up.
  for (size_t i = 0; i < defaults.rowCount(); ++i) facts.inDefault.insert(core::codeKey(defaults.text(i, 0)));
  // A company with two flag rows takes the last one's stamp, as row-by-row updates would.
  auto stamps = connection.query("select 公司名称,广告投递时间 from 公司业务标志信息 ");
  for (size_t i = 0; i < stamps.rowCount(); ++i) facts.stamps[core::codeKey(stamps.text(i, 0))] = stamps.number(i, 1);
  return facts;
}

std::vector<PassEntry> passEntries(const core::TextGrid& list, int pass, int companyCount, const PassFacts& facts,
                                   core::Random& random) {
  const double threshold = passThreshold(pass);
  std::vector<PassEntry> entries;
  // Only the first companyCount listed rows count, and never a row past the grid.
  for (int i = 1; i <= companyCount && i < list.rows(); ++i) {
    PassEntry e;
    e.company = list.text(i, kListCompany);
    e.advertising = list.number(i, kListProduct);
    // An amount equal to the threshold, say exactly 2 in pass 2, is left out.
    if (!(e.advertising > threshold)) continue;
    random.reseed();
    // With next() below 1, the draw is a whole number from 1 to 10000.
    e.draw = std::floor(random.next() * 10000 + 1);
    e.total = list.number(i, kListTotal);
    const std::string key = core::codeKey(e.company);
    if (facts.inDefault.count(key)) {
      // A company in default gets rank 9 and no priority, whatever rank the list shows.
      e.lastRank = 9;
    } else {
      e.lastRank = list.number(i, kListLastRank);
      e.priority = e.lastRank == 1;
    }
    // An earlier submission of advertising ranks before a later one; a company never stamped (0)
    // before every stamped one.
    if (auto stamp = facts.stamps.find(key); stamp != facts.stamps.end()) e.draw = 100 - stamp->second;
    entries.push_back(std::move(e));
  }
  // The list is in company order, so a stable sort leaves companies equal in everything so.
  std::stable_sort(entries.begin(), entries.end(), [](const PassEntry& a, const PassEntry& b) {
    // Priority first, then higher advertising, higher total, lower last rank, and last the higher
    // draw.
    if (a.priority != b.priority) return a.priority;
    if (a.advertising != b.advertising) return a.advertising > b.advertising;
    if (a.total != b.total) return a.total > b.total;
    if (a.lastRank != b.lastRank) return a.lastRank < b.lastRank;
    return a.draw > b.draw;
  });
  return entries;
}

namespace {

// The values of an entry as the columns of 投标排名 after 序号 read back.
std::vector<std::string> passRow(const PassEntry& e) {
  // Each value is formatted as holdsPass formats the stored row, so the two compare as text.
  return {core::codeKey(e.company),       core::formatNumber(e.advertising), core::formatNumber(e.total),
          core::formatNumber(e.lastRank), core::formatNumber(e.draw),        e.priority ? "1" : "0"};
}

bool holdsPass(db::Connection& connection, const std::vector<PassEntry>& entries) {
  // Read back in 序号 order, the order in which writePass inserted them.
  auto rs = connection.query("select 公司,广告费,广告综合,上年排名,随机号,优先权 from 投标排名 order by 序号");
  if (rs.rowCount() != entries.size()) return false;
  for (size_t i = 0; i < entries.size(); ++i) {
    std::vector<std::string> stored{core::codeKey(rs.text(i, 0)),        core::formatNumber(rs.number(i, 1)),
                                    core::formatNumber(rs.number(i, 2)), core::formatNumber(rs.number(i, 3)),
                                    core::formatNumber(rs.number(i, 4)), rs.text(i, 5)};
    if (stored != passRow(entries[i])) return false;
  }
  return true;
}

}  // namespace

void writePass(db::Connection& connection, const std::vector<PassEntry>& entries) {
  // When the table already holds these entries in this order, nothing is rewritten.
  if (holdsPass(connection, entries)) return;
  // Otherwise the whole table is replaced; the insert gives no 序号, so the table supplies it.
  connection.execute("delete from 投标排名");
  for (const auto& e : entries)
    connection.execute("insert into 投标排名 values('" + q(e.company) + "'," + core::formatNumber(e.advertising) + "," +
                       core::formatNumber(e.total) + "," + core::formatNumber(e.lastRank) + "," +
                       core::formatNumber(e.draw) + ",'" + (e.priority ? "1" : "0") + "')");
}

std::string passLine(const std::vector<PassEntry>& entries) {
  std::string line;
  // Codes are joined with no separator: entries "U1" and "U2" give "U1U2".
  for (const auto& e : entries) line += e.company;
  return line;
}

std::string 投标排序(db::Connection& connection, const core::TextGrid& list, int pass, int companyCount,
                     const std::string& currentYear, const std::string& market, core::Random& random) {
  passThreshold(pass);  // refuses a pass out of range before anything is read
  // Reading the facts and writing the pass share one transaction.
  db::Transaction transaction(connection);
  const PassFacts facts = readPassFacts(connection, currentYear, market);
  auto entries = passEntries(list, pass, companyCount, facts, random);
  writePass(connection, entries);
  transaction.commit();
  return passLine(entries);
}

}  // namespace meeting
