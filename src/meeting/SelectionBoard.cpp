#include "meeting/SelectionBoard.h"

#include <algorithm>
#include <map>

#include "core/Codes.h"
#include "core/Refusal.h"
#include "core/Text.h"
#include "db/Quote.h"

namespace meeting {

namespace {

constexpr int kCardCaptionWidth = 840;  // twips: 交货期 and 9K + 14K whole in the cards' type
constexpr int kCardValueWidth = 1410;
constexpr int kCardRowHeight = 345;

// An order number as the database compares it (letter case ignored; stored without trailing
// blanks).
std::string orderKey(const std::string& number) { return core::asciiUpper(core::trim(number, " ")); }

// Statements stay short enough for any server: at most this many orders each.
constexpr size_t kOrdersPerStatement = 200;

// The quoted order numbers of the map, joined by commas, a chunk at a time.
std::vector<std::string> inChunks(const std::map<std::string, std::string>& wanted) {
  std::vector<std::string> chunks;
  size_t inChunk = 0;
  for (const auto& [number, code] : wanted) {
    if (inChunk == 0) chunks.emplace_back();
    chunks.back() += (inChunk ? "," : "") + db::quote(number);
    if (++inChunk == kOrdersPerStatement) inChunk = 0;
  }
  return chunks;
}

// update 市场订单 set 选择公司=case 订单号 when … then … end where 订单号 in (…), per chunk.
std::vector<std::string> companyUpdates(const std::map<std::string, std::string>& changes) {
  std::vector<std::string> statements;
  std::string cases, numbers;
  size_t inChunk = 0;
  auto flush = [&] {
    if (!inChunk) return;
    statements.push_back("update 市场订单 set 选择公司=case 订单号" + cases + " end where 订单号 in (" + numbers + ")");
    cases.clear();
    numbers.clear();
    inChunk = 0;
  };
  for (const auto& [number, code] : changes) {
    cases += " when " + db::quote(number) + " then " + db::quote(code);
    numbers += (inChunk ? "," : "") + db::quote(number);
    if (++inChunk == kOrdersPerStatement) flush();
  }
  flush();
  return statements;
}

}  // namespace

bool boardUsesCards(int companyCount, int orderCount) { return companyCount <= kCardCount && orderCount <= kCardCount; }

core::TextGrid emptyOrderCard() {
  core::TextGrid card(kOrderColumns, 2);
  card.fixedRows = 1;
  card.fixedColumns = 1;
  card.columnWidths = {kCardCaptionWidth, kCardValueWidth};
  card.rowHeights.assign(kOrderColumns, kCardRowHeight);
  for (int r = 0; r < kOrderColumns; ++r) {
    card.setText(r, 0, kOrderFields[r].cardCaption);
    card.cell(r, 0).align = core::Align::Center;
    card.cell(r, 1).align = core::Align::Center;
    card.cell(r, 1).editable = kOrderFields[r].editable;
  }
  return card;
}

core::TextGrid orderCard(const core::TextGrid& orderList, int row) {
  core::TextGrid card = emptyOrderCard();
  for (int c = 0; c < kOrderColumns; ++c) card.setText(c, 1, orderList.text(row, c));
  return card;
}

std::string boardCertificationText(const std::string& condition2, const std::string& condition3) {
  bool iso9000 = condition2 == "1";
  bool iso14000 = condition3 == "1";
  if (iso9000 && iso14000) return "9K + 14K";
  if (iso9000 && condition3.empty()) return "9K";
  if (iso14000 && condition2.empty()) return "14K";
  return "";
}

core::TextGrid 显示订单数据(db::Connection& connection, const std::string& year, const std::string& market,
                            const std::string& product) {
  auto rs = connection.query("select 订单号,数量,单价,总额,账期,条件1,选择公司,条件2,条件3 from 市场订单 where 年度='" +
                             db::escape(year) + "' and 市场='" + db::escape(market) + "'  and 产品='" +
                             db::escape(product) + "' order by 产品,订单号");
  const int rows = 1 + static_cast<int>(rs.rowCount());
  core::TextGrid list(rows, kOrderColumns);
  list.fixedRows = 1;
  list.rowHeights.assign(static_cast<size_t>(rows), kOrderRowHeight);
  for (int c = 0; c < kOrderColumns; ++c) {
    list.setText(0, c, kOrderFields[c].listCaption);
    list.columnWidths[static_cast<size_t>(c)] = kOrderFields[c].width;
  }
  for (int r = 1; r < rows; ++r) {
    size_t i = static_cast<size_t>(r - 1);
    // 订单号 to 交货期 are the statement's first columns, in the list's order.
    for (int c = kOrderNumber; c <= kOrderDelivery; ++c) list.setText(r, c, rs.text(i, static_cast<size_t>(c)));
    list.setText(r, kOrderCertification, boardCertificationText(rs.text(i, 7), rs.text(i, 8)));
    list.setText(r, kOrderCompany, rs.text(i, 6));
    for (int c = 0; c < kOrderColumns; ++c) list.cell(r, c).editable = kOrderFields[c].editable;
  }
  return list;
}

void 取单(db::Connection& connection, core::TextGrid& orderList, const std::vector<std::string>& companies,
          bool typedOnCards) {
  std::vector<std::string> codes;
  for (int r = 1; r < orderList.rows(); ++r) {
    std::string code = core::codeKey(orderList.text(r, kOrderCompany));
    if (!code.empty() && std::find(companies.begin(), companies.end(), code) == companies.end())
      throw core::Refusal((typedOnCards ? "第" + std::to_string(r) + "张卡片：" : std::string()) + "订单" +
                          orderList.text(r, kOrderNumber) + "的公司“" + orderList.text(r, kOrderCompany) +
                          "”不是本次比赛的公司");
    codes.push_back(std::move(code));
  }
  // The wanted company of each order number; a number listed twice takes its last row's code, as
  // writing the rows one by one would.
  std::map<std::string, std::string> wanted;
  for (int r = 1; r < orderList.rows(); ++r) wanted[orderKey(orderList.text(r, kOrderNumber))] = codes[r - 1];
  db::Transaction transaction(connection);
  // Only orders whose stored company differs are written, in as few statements as fit.
  std::map<std::string, std::string> changes;
  for (const auto& numbers : inChunks(wanted)) {
    auto stored = connection.query("select 订单号,选择公司 from 市场订单 where 订单号 in (" + numbers + ")");
    for (size_t i = 0; i < stored.rowCount(); ++i) {
      auto code = wanted.find(orderKey(stored.text(i, 0)));
      if (code != wanted.end() && stored.text(i, 1) != code->second) changes[code->first] = code->second;
    }
  }
  for (const auto& statement : companyUpdates(changes)) connection.execute(statement);
  transaction.commit();
  for (int r = 1; r < orderList.rows(); ++r) orderList.setText(r, kOrderCompany, codes[r - 1]);
}

}  // namespace meeting
