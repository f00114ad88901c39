/*
 * Reads one board's worth of data in a single transaction: the ranking list in two fills, the
 * leader label only when a leader is found, the order list, then all four passes from one read of
 * their facts.
 */
#include "meeting/BoardRefresh.h"

#include "core/Codes.h"
#include "meeting/SelectionBoard.h"

namespace meeting {

BoardView 全部数据展示(db::Connection& connection, const std::string& currentYear, const std::string& market,
                       const std::string& product, int companyCount, core::Random& random) {
  BoardView view;
  db::Transaction transaction(connection);
  显示公司数据(connection, view.rankingList, currentYear, market, product, companyCount);
  if (auto leader = 排名显示(connection, view.rankingList, core::yearBefore(currentYear), market))
    view.leader = *leader;
  view.orderList = 显示订单数据(connection, currentYear, market, product);
  // The passes differ only in their threshold: their facts are read once.
  const PassFacts facts = readPassFacts(connection, currentYear, market);
  std::vector<PassEntry> entries;
  for (int pass = 1; pass <= kPassCount; ++pass) {
    entries = passEntries(view.rankingList, pass, companyCount, facts, random);
    view.passes[pass - 1] = passLine(entries);
  }
  // Only the last loop's entries, those of pass 4, reach 投标排名; the earlier passes survive only as
  // their lines.
  writePass(connection, entries);
  transaction.commit();
  return view;
}

}  // namespace meeting
