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

void 数据分布(db::Connection& connection, core::TextGrid& grid, const std::string& company, const std::string& year) {
  auto rs = connection.query(
      "select 广告费.市场,P1,P2,P3,P4,ISO9000,ISO14000,年度,公司 from 广告费,市场辅助表 where  "
      "广告费.市场=市场辅助表.市场  and  公司='" +
      db::escape(company) + "' and 年度='" + db::escape(year) + "'  order by 市场辅助表.顺序");
  std::vector<bool> filled(kAdvertisingRows, false);
  for (size_t i = 0; i < rs.rowCount(); ++i) {
    auto market = core::marketByName(core::trim(rs.text(i, 0)));
    if (!market) continue;  // a name the markets table knows but the system does not
    int r = market->sortKey;
    // A second row of the same market is not shown; a submission updates both alike.
    if (filled[r]) continue;
    filled[r] = true;
    grid.setText(r, 0, rs.text(i, 0));
    for (int c = 1; c < kAdvertisingColumns; ++c) {
      std::string amount = rs.text(i, c);
      grid.setText(r, c, amount == "0" ? std::string() : amount);
    }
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
                         const std::string& year) {
  checkAmounts(grid);
  const std::string companyCondition = "公司名称='" + db::escape(company) + "'";
  return db::retryOnDeadlock([&] {
    db::Transaction transaction(connection);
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
