#include "meeting/Advertising.h"

#include "core/Codes.h"
#include "core/Numeric.h"
#include "core/Refusal.h"
#include "core/Text.h"
#include "db/Quote.h"

namespace meeting {

namespace {

const core::Rgb kLightGrey{224, 224, 224};
constexpr int kMarketColumnWidth = 1800;  // twips: a little wider than the amount columns
constexpr int kAmountColumnWidth = 1500;  // room for 100.5 in the large amount font
constexpr int kRowHeight = 700;           // tall rows for the large amount font

// A number as the teacher may type it: blanks around, an optional sign, digits with at most one
// decimal point. The same grammar the system reads numbers with, but the whole text must be one.
bool isNumber(const std::string& text) {
  std::string t = core::trim(text, " \t");
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  bool digit = false, point = false;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9') {
      digit = true;
    } else if (t[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

}  // namespace

void 广告表初始化(core::TextGrid& grid) {
  grid.resize(kAdvertisingRows, kAdvertisingColumns);
  grid.clear();
  grid.fixedRows = 1;
  grid.fixedColumns = 1;
  grid.columnWidths.assign(kAdvertisingColumns, kAmountColumnWidth);
  grid.columnWidths[0] = kMarketColumnWidth;
  grid.rowHeights.assign(kAdvertisingRows, kRowHeight);

  grid.setText(0, 0, "市场");
  for (int c = 1; c < kAdvertisingColumns; ++c) grid.setText(0, c, core::products()[c - 1]);
  for (int r = 1; r < kAdvertisingRows; ++r) grid.setText(r, 0, core::markets()[r - 1].name);

  for (int r = 0; r < kAdvertisingRows; ++r)
    for (int c = 0; c < kAdvertisingColumns; ++c) {
      auto& cell = grid.cell(r, c);
      cell.align = core::Align::Center;
      if (r == 0 || c == 0) continue;
      cell.editable = true;
      if (r == 2 || r == 4) cell.background = kLightGrey;
    }
}

namespace {

// The company's rows of the year, market by market in the markets' order. For an update they are
// read under an update lock, kept to the end of the transaction: on a server a plain read keeps
// no lock, and a company's program could write between the check and the writes.
db::Recordset advertisingRows(db::Connection& connection, const std::string& company, const std::string& year,
                              bool forUpdate = false) {
  return connection.query(std::string("select 广告费.市场,P1,P2,P3,P4,ISO9000,ISO14000,年度,公司 from 广告费") +
                          (forUpdate ? " with (updlock, holdlock)" : "") +
                          ",市场辅助表 where  "
                          "广告费.市场=市场辅助表.市场  and  公司='" +
                          db::escape(company) + "' and 年度='" + db::escape(year) + "'  order by 市场辅助表.顺序");
}

// The grid row of each stored row that is shown: the first row of each of the five markets.
std::vector<std::pair<size_t, int>> shownRows(const db::Recordset& rs) {
  std::vector<std::pair<size_t, int>> shown;
  std::vector<bool> filled(kAdvertisingRows, false);
  for (size_t i = 0; i < rs.rowCount(); ++i) {
    auto market = core::marketByName(core::trim(rs.text(i, 0)));
    if (!market) continue;  // a name the markets table knows but the system does not
    // A second row of the same market is not shown; a submission updates both alike.
    if (filled[market->sortKey]) continue;
    filled[market->sortKey] = true;
    shown.emplace_back(i, market->sortKey);
  }
  return shown;
}

StoredAmounts storedAmounts(const db::Recordset& rs) {
  StoredAmounts amounts{};
  for (const auto& [i, r] : shownRows(rs))
    for (int c = 1; c < kAdvertisingColumns; ++c) amounts[r - 1][c - 1] = rs.text(i, static_cast<size_t>(c));
  return amounts;
}

std::string shownAmount(const std::string& stored) { return stored == "0" ? std::string() : stored; }

}  // namespace

StoredAmounts 数据分布(db::Connection& connection, core::TextGrid& grid, const std::string& company,
                       const std::string& year) {
  auto rs = advertisingRows(connection, company, year);
  for (const auto& [i, r] : shownRows(rs)) {
    grid.setText(r, 0, rs.text(i, 0));
    for (int c = 1; c < kAdvertisingColumns; ++c) grid.setText(r, c, shownAmount(rs.text(i, static_cast<size_t>(c))));
  }
  return storedAmounts(rs);
}

AdvertisingChanged::AdvertisingChanged(std::vector<Change> list, StoredAmounts now)
    : std::runtime_error("广告费在载入后已被其他程序修改"), changes(std::move(list)), stored(std::move(now)) {}

std::string changedElsewhereQuestion(const std::string& company, const AdvertisingChanged& changed) {
  auto shown = [](const std::string& amount) { return amount.empty() ? std::string("空") : amount; };
  std::string text = company + "的广告费在载入后已被其他程序修改：\n";
  for (const auto& c : changed.changes)
    text += c.market + " " + c.product + " 由 " + shown(c.loaded) + " 改为 " + shown(c.stored) + "\n";
  return text + "表格中已显示其他程序写入的金额，其余金额保持您的输入。现在提交吗？";
}

void takeChangedAmounts(core::TextGrid& grid, const AdvertisingChanged& changed) {
  for (const auto& c : changed.changes) {
    auto market = core::marketByName(c.market);
    if (!market) continue;
    for (int p = 0; p < 4; ++p)
      if (core::products()[static_cast<size_t>(p)] == c.product)
        grid.setText(market->sortKey, p + 1, shownAmount(c.stored));
  }
}

void checkAmounts(const core::TextGrid& grid) {
  for (int r = 1; r < kAdvertisingRows; ++r)
    for (int c = 1; c < kAdvertisingColumns; ++c) {
      const std::string& text = grid.text(r, c);
      if (text.empty()) continue;
      if (!isNumber(text)) throw core::Refusal(kNotANumber);
      if (core::readNumber(text) < 0) throw core::Refusal(kNegativeAmount);
    }
}

double submitAdvertising(db::Connection& connection, const core::TextGrid& grid, const std::string& company,
                         const std::string& year, const StoredAmounts* loaded) {
  checkAmounts(grid);
  const std::string companyCondition = "公司名称='" + db::escape(company) + "'";
  return db::retryOnDeadlock([&] {
    db::Transaction transaction(connection);
    if (loaded) {
      // A company's program may have written the amounts since the grid was loaded: its amounts
      // are not overwritten unseen.
      const StoredAmounts now = storedAmounts(advertisingRows(connection, company, year, true));
      std::vector<AdvertisingChanged::Change> changes;
      for (size_t m = 0; m < now.size(); ++m)
        for (size_t p = 0; p < 4; ++p)
          if (now[m][p] != (*loaded)[m][p])
            changes.push_back({core::markets()[m].name, core::products()[p], (*loaded)[m][p], now[m][p]});
      if (!changes.empty()) throw AdvertisingChanged(std::move(changes), now);
    }
    for (int r = 1; r < kAdvertisingRows; ++r) {
      connection.execute("update 广告费 set P1='" + db::escape(grid.text(r, 1)) + "',P2='" +
                         db::escape(grid.text(r, 2)) + "',P3='" + db::escape(grid.text(r, 3)) + "',P4='" +
                         db::escape(grid.text(r, 4)) + "'  where 市场='" + db::escape(grid.text(r, 0)) +
                         "' and  公司='" + db::escape(company) + "' and 年度='" + db::escape(year) + "'");
    }
    // The next stamp is read and written in one statement, and the table stays locked until the
    // submission commits (on a server a plain read releases its locks row by row), so neither
    // the console nor a company's program can take the same number meanwhile. With no stamp yet
    // the largest counts as 1, so the first stamp of a contest is 2.
    connection.execute(
        "update 公司业务标志信息 set 广告投递时间=(select isnull(max(广告投递时间),1)+1 from 公司业务标志信息 with "
        "(tablockx, holdlock) where 广告投递时间<>0) where " +
        companyCondition);
    auto stamp = connection.query("select 广告投递时间 from 公司业务标志信息 where " + companyCondition);
    transaction.commit();
    return stamp.empty() ? 0.0 : stamp.number(0, 0);
  });
}

}  // namespace meeting
