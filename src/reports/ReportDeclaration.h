#pragma once
// The model of the report declaration window: the chosen company's report set for the current
// year, the automatic fill, and the two saves. Each save is one transaction: a refusal or a failed
// statement leaves the year's stored reports and the company's 当前权益 as they were.
#include <string>

#include "core/Refusal.h"
#include "db/Connection.h"
#include "reports/ReportSet.h"

namespace reports {

inline constexpr const char* kLocked = "报表提交完毕,不能再修改财务报表的任何数据!";
inline constexpr const char* kUnbalanced = "报表数据不正确,不平！";
inline constexpr const char* kSaved = "报表保存完毕!";
inline constexpr const char* kSubmitted = "提交完毕";
inline constexpr const char* kAutoFillQuestion = "你确定要由系统【自动获取】报表数据吗？";
inline constexpr const char* kAutoFillTitle = "重要提示";

class ReportDeclaration {
 public:
  explicit ReportDeclaration(std::string year) : year_(std::move(year)) {}

  const std::string& company() const { return company_; }
  const std::string& year() const { return year_; }
  // "U3公司第2年财务报表申报".
  std::string title() const;

  // Choosing a company: fresh grids, the stored year loaded, every derived cell recomputed.
  void chooseCompany(db::Connection& connection, const std::string& company);
  // 自动获取: the four lines from the database, recalculation, zero removal. Writes nothing.
  void autoFill(db::Connection& connection);

  // 暂时保存: inside one write transaction, refuses locked reports (core::Refusal with kLocked),
  // otherwise replaces the year's stored reports with the cells as shown and carries the equity
  // forward.
  void provisionalSave(db::Connection& connection) const;
  // 提 交: refuses totals whose texts differ (core::Refusal with kUnbalanced), otherwise replaces
  // the year's stored reports in one transaction. It checks no lock and keeps 当前权益.
  void submit(db::Connection& connection) const;

  ReportSet set;

 private:
  void replaceStoredReports(db::Connection& connection) const;

  std::string company_;
  std::string year_;
};

}  // namespace reports
