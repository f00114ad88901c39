/*
 * Lays out the annual results grid and fills it from the database; 权益展示 writes into the layout
 * that resultsGrid made, so both need the same counts. Equity comes from stored balance sheets,
 * totals from 分数 and leaders from order sums; isCompanyRow and finalEquity read the filled grid
 * back.
 */
#include "scoring/AnnualResults.h"

#include "core/BalanceSheet.h"
#include "core/Codes.h"
#include "core/Numeric.h"
#include "db/Quote.h"

namespace scoring {

namespace {

constexpr core::Rgb kTotalColour{255, 0, 0};

}  // namespace

core::TextGrid resultsGrid(int companyCount, int yearCount) {
  // Header, N companies and five market rows; label, opening year, Y years and total: 10 companies
  // and 6 years give 16 rows and 9 columns, the total in column 8.
  core::TextGrid grid(companyCount + 6, yearCount + 3);
  grid.fixedRows = 1;
  for (int r = 0; r < grid.rows(); ++r)
    for (int c = 0; c < grid.columns(); ++c) grid.cell(r, c).align = core::Align::Center;
  grid.setText(0, 1, "起始年");
  for (int j = 1; j <= yearCount; ++j) grid.setText(0, yearColumn(j), "第" + core::formatInt(j) + "年");
  grid.setText(0, totalColumn(yearCount), "总分");
  for (int i = 1; i <= companyCount; ++i) {
    grid.setText(i, 0, core::companyCode(i));
    grid.cell(i, totalColumn(yearCount)).foreground = kTotalColour;
  }
  for (const auto& market : core::markets()) grid.setText(companyCount + market.sortKey, 0, market.name);
  return grid;
}

std::string 市场老大计算(db::Connection& connection, const std::string& market, int year) {
  // Sorting by length and then text puts U2 before U10 on equal totals; orders without a company
  // are left out, and the first row is the leader.
  db::Recordset leaders = connection.query(
      "SELECT 选择公司,sum(CONVERT(float, 总额))  From 市场订单  where 年度=" + db::quote(core::formatInt(year)) +
      "  and 市场=" + db::quote(market) +
      " and 选择公司<>'' group by 选择公司  order by sum(CONVERT(float, 总额)) desc,len(选择公司),选择公司");
  return leaders.empty() ? std::string() : leaders.text(0, 0);
}

void 权益展示(db::Connection& connection, core::TextGrid& grid, int companyCount, int yearCount, int currentYear) {
  for (int i = 1; i <= companyCount; ++i) {
    const std::string company = db::quote(core::companyCode(i));
    bool anySheet = false;
    // Year 0 is the opening sheet, shown in column 1.
    for (int j = 0; j <= yearCount; ++j) {
      db::Recordset sheets = connection.query(std::string("select ") + core::kEquityColumns +
                                              " from T资产负债表 where 公司名称=" + company +
                                              " and 经营年度=" + db::quote(core::formatInt(j)));
      // A year stored twice is shown empty, as the report window and the analyses treat it.
      if (sheets.rowCount() != 1) continue;
      double equity = core::ownersEquity(sheets.number(0, 0), sheets.number(0, 1), sheets.number(0, 2));
      grid.setNumber(i, yearColumn(j), equity);
      anySheet = true;
    }
    // A company without any sheet gets no score read, and its row stays blank.
    if (!anySheet) continue;
    db::Recordset score = connection.query("select 总分 from 分数 where 公司=" + company);
    if (score.empty()) continue;
    double total = core::roundHalfAwayFromZero(core::readNumber(score.text(0, 0)));
    grid.setText(i, totalColumn(yearCount), total == 0 ? std::string() : core::formatNumber(total));
  }
  // Leader rows stop at the current year: with currentYear 3 and 6 years, only columns 2 to 4 are
  // filled.
  for (int j = 1; j <= std::min(currentYear, yearCount); ++j)
    for (const auto& market : core::markets())
      grid.setText(companyCount + market.sortKey, yearColumn(j), 市场老大计算(connection, market.name, j));
}

bool isCompanyRow(const core::TextGrid& grid, int row) {
  return row >= grid.fixedRows && row < grid.rows() && grid.text(row, 0).starts_with("U");
}

std::string finalEquity(const core::TextGrid& grid, int row, int yearCount) {
  // The scan starts at the last year column, so the total column is never read; with sheets up to
  // year 3 of 6, column 4 is returned.
  for (int c = yearColumn(yearCount); c >= 1; --c)
    if (!grid.text(row, c).empty()) return grid.text(row, c);
  return "0";
}

}  // namespace scoring
