#include "reports/ReportStorage.h"

#include "core/BalanceSheet.h"
#include "core/Codes.h"
#include "core/Numeric.h"
#include "db/Quote.h"

namespace reports {

namespace {

constexpr const char* kExpenseTable = "T综合费用明细表";
constexpr const char* kProfitTable = "T利润表";
constexpr const char* kBalanceTable = "T资产负债表";
// The first figure's field index: columns 1 and 2 are the company and the year.
constexpr size_t kFirstFigure = 2;

std::string companyAndYear(const std::string& company, const std::string& year) {
  return "公司名称=" + db::quote(company) + " and 经营年度=" + db::quote(year);
}

db::Recordset storedRow(db::Connection& connection, const char* table, const std::string& company,
                        const std::string& year) {
  return connection.query(std::string("select * from ") + table + " where " + companyAndYear(company, year));
}

// The balance sheet's sixteen stored lines, table columns 3 to 18, in one of its value columns
// per side (opening or closing).
void loadBalanceSheet(const db::Recordset& rs, core::TextGrid& grid, int assetColumn, int liabilityColumn) {
  if (rs.rowCount() != 1) return;
  for (size_t i = 0; i < kStoredBalanceRows.size(); ++i) {
    grid.setText(kStoredBalanceRows[i], assetColumn, rs.text(0, kFirstFigure + i));
    grid.setText(kStoredBalanceRows[i], liabilityColumn, rs.text(0, kFirstFigure + kStoredBalanceRows.size() + i));
  }
}

// Lines 1 to lastLine of one grid column take the row's figures in order.
void loadLines(const db::Recordset& rs, core::TextGrid& grid, int column, int lastLine) {
  if (rs.rowCount() != 1) return;
  for (int line = 1; line <= lastLine; ++line) grid.setText(line, column, rs.text(0, kFirstFigure + line - 1));
}

db::Row rowStart(const std::string& company, const std::string& year) { return {company, year}; }

}  // namespace

void 各表数据装载(db::Connection& connection, ReportSet& set, const std::string& company, const std::string& year) {
  const std::string previous = core::yearBefore(year);
  loadLines(storedRow(connection, kExpenseTable, company, year), set.Grid1, kExpenseAmount, kExpenseTotal);
  loadLines(storedRow(connection, kProfitTable, company, year), set.Grid2, kProfitCurrent, kProfitRows - 1);
  loadLines(storedRow(connection, kProfitTable, company, previous), set.Grid2, kProfitPrevious, kProfitRows - 1);
  loadBalanceSheet(storedRow(connection, kBalanceTable, company, year), set.Grid3, kAssetClosing, kLiabilityClosing);
  loadBalanceSheet(storedRow(connection, kBalanceTable, company, previous), set.Grid3, kAssetOpening,
                   kLiabilityOpening);
}

void 各表数据自动装载(db::Connection& connection, ReportSet& set, const std::string& company, const std::string& year) {
  const std::string where = " where 选择公司=" + db::quote(company) + " and 年度=" + db::quote(year);

  set.Grid1.setNumber(1, kExpenseAmount, kManagementFee);

  // No advertising row for the year sums to NULL, which reads as 0.
  auto advertising = connection.query(
      "select sum(CONVERT(float, P1))+sum(CONVERT(float, P2))+sum(CONVERT(float, P3))+sum(CONVERT(float, P4)) "
      "From 广告费 where 公司=" +
      db::quote(company) + " and 年度=" + db::quote(year));
  set.Grid1.setNumber(2, kExpenseAmount, advertising.empty() ? 0 : advertising.number(0, 0));

  auto sales = connection.query("select ISNULL(SUM(总额), 0) from 市场订单" + where);
  set.Grid2.setNumber(1, kProfitCurrent, sales.empty() ? 0 : sales.number(0, 0));

  auto orders = connection.query("select 产品,数量 from 市场订单" + where);
  double cost = 0;
  for (size_t r = 0; r < orders.rowCount(); ++r) cost += orders.number(r, 1) * core::unitCost(orders.text(r, 0));
  set.Grid2.setNumber(2, kProfitCurrent, cost);
}

void 保存综合费用表(db::Connection& connection, const std::string& company, const std::string& year,
                    const ReportSet& set) {
  auto row = rowStart(company, year);
  for (int line = 1; line <= kExpenseTotal; ++line) row.push_back(set.Grid1.text(line, kExpenseAmount));
  connection.appendRow(kExpenseTable, row);
}

void 保存利润表(db::Connection& connection, const std::string& company, const std::string& year, const ReportSet& set) {
  auto row = rowStart(company, year);
  for (int line = 1; line < kProfitRows; ++line) row.push_back(set.Grid2.text(line, kProfitCurrent));
  connection.appendRow(kProfitTable, row);
}

void 保存资产负债表(db::Connection& connection, const std::string& company, const std::string& year,
                    const ReportSet& set) {
  auto row = rowStart(company, year);
  for (int column : {kAssetClosing, kLiabilityClosing})
    for (int line : kStoredBalanceRows) row.push_back(set.Grid3.text(line, column));
  connection.appendRow(kBalanceTable, row);
}

void deleteYearReports(db::Connection& connection, const std::string& company, const std::string& year) {
  for (const char* table : {kExpenseTable, kProfitTable, kBalanceTable})
    connection.execute(std::string("delete from ") + table + " where " + companyAndYear(company, year));
}

void 权益结转(db::Connection& connection, const std::string& company, const std::string& year) {
  auto rs = connection.query(std::string("select ") + core::kEquityColumns + " from T资产负债表 where  经营年度=" +
                             db::quote(year) + " and 公司名称=" + db::quote(company));
  if (rs.empty()) return;
  double equity = core::ownersEquity(rs.number(0, 0), rs.number(0, 1), rs.number(0, 2));
  connection.execute("update 公司信息 set 当前权益=" + db::quote(core::formatNumber(equity)) +
                     " where 公司编号=" + db::quote(company));
}

namespace {

// A flag as the server compares text: "1 " is "1".
bool flagSet(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text == "1";
}

}  // namespace

bool reportsLocked(db::Connection& connection, const std::string& company, const std::string& year) {
  // The company's row is read under an update lock whatever its flag, and the flag is tested
  // here: inside the caller's transaction a company that submits meanwhile waits until it ends
  // (on a server a read that finds no row keeps no lock). A flag compares as the server compares
  // text, trailing blanks ignored.
  auto flags = connection.query("select 财务标志 from 公司业务标志信息 with (updlock, holdlock) where 公司名称=" +
                                db::quote(company));
  for (size_t r = 0; r < flags.rowCount(); ++r)
    if (flagSet(flags.text(r, 0))) return true;
  auto current = connection.query("select 年度业务点 from 系统参数");
  double currentYear = current.empty() ? 0 : current.number(0, 0);
  return currentYear != core::readNumber(year);
}

}  // namespace reports
