#pragma once
// The report set in the database: loading a company's stored year, filling the four lines that
// come from orders and advertising, the three saves by column position, the removal of a year's
// rows, the equity carry-forward and the lock of submitted reports. Database failures reach the
// caller as db::Error; none of these opens a transaction of its own.
#include <string>

#include "db/Connection.h"
#include "reports/ReportSet.h"

namespace reports {

inline constexpr int kManagementFee = 4;

// Fills the set from the stored rows of the year and of the previous year (year 1 reads the
// year-0 opening sheet). A stored row is used only when exactly one comes back; NULL loads as "".
void 各表数据装载(db::Connection& connection, ReportSet& set, const std::string& company, const std::string& year);

// Overwrites 管理费, 广告费, 销售收入 and 直接成本 from the database; leaves every other cell.
void 各表数据自动装载(db::Connection& connection, ReportSet& set, const std::string& company, const std::string& year);

// Each appends one row of the company and year, the cell texts in table column order.
void 保存综合费用表(db::Connection& connection, const std::string& company, const std::string& year,
                    const ReportSet& set);
void 保存利润表(db::Connection& connection, const std::string& company, const std::string& year, const ReportSet& set);
void 保存资产负债表(db::Connection& connection, const std::string& company, const std::string& year,
                    const ReportSet& set);

// Deletes the company's rows of the year from the three report tables.
void deleteYearReports(db::Connection& connection, const std::string& company, const std::string& year);

// Sets the company's 当前权益 to 股东资本 + 利润留存 + 年度净利 of its stored balance sheet of the
// year; without a stored sheet 当前权益 stays as it is.
void 权益结转(db::Connection& connection, const std::string& company, const std::string& year);

// The reports are locked when the company has submitted them (财务标志 '1') or when the year is not
// the contest's current year (系统参数.年度业务点, read as a number; no row reads as 0).
bool reportsLocked(db::Connection& connection, const std::string& company, const std::string& year);

}  // namespace reports
