#pragma once
// One refresh of the order selection board for a market and product: the ranking list, last
// year's leader, the order list and the four passes, read in one transaction with few statements
// so the board follows the teacher's clicks at once even with sixteen companies.
#include <array>
#include <string>

#include "core/Random.h"
#include "core/TextGrid.h"
#include "db/Connection.h"
#include "meeting/BidRanking.h"

namespace meeting {

struct BoardView {
  core::TextGrid rankingList;
  std::string leader = kNoLeader;  // last year's leader of the market, "违约中", or "无" without one
  core::TextGrid orderList;
  std::array<std::string, kPassCount> passes;
};

// 全部数据展示 without the window: 显示公司数据, 排名显示 (year before the current one), 显示订单数据
// and 投标排序 for passes 1 to 4, in one transaction that leaves 投标排名 holding pass 4. A failure
// (db::Error) leaves the previous pass in the table.
BoardView 全部数据展示(db::Connection& connection, const std::string& currentYear, const std::string& market,
                       const std::string& product, int companyCount, core::Random& random);

}  // namespace meeting
