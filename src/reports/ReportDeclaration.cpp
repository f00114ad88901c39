#include "reports/ReportDeclaration.h"

#include "reports/ReportStorage.h"

namespace reports {

std::string ReportDeclaration::title() const { return company_ + "公司第" + year_ + "年财务报表申报"; }

void ReportDeclaration::chooseCompany(db::Connection& connection, const std::string& company) {
  company_ = company;
  initializeAll(set);
  各表数据装载(connection, set, company_, year_);
  表格重算(set);
}

void ReportDeclaration::autoFill(db::Connection& connection) {
  各表数据自动装载(connection, set, company_, year_);
  表格重算(set);
  去除零功能(set);
}

void ReportDeclaration::replaceStoredReports(db::Connection& connection) const {
  deleteYearReports(connection, company_, year_);
  保存综合费用表(connection, company_, year_, set);
  保存利润表(connection, company_, year_, set);
  保存资产负债表(connection, company_, year_, set);
}

void ReportDeclaration::provisionalSave(db::Connection& connection) const {
  // The check reads the company's row under an update lock in the save's own transaction, so a
  // company that submits meanwhile either is seen here or waits until the save has committed.
  db::retryOnDeadlock([&] {
    db::Transaction transaction(connection);
    if (reportsLocked(connection, company_, year_)) throw core::Refusal(kLocked);
    replaceStoredReports(connection);
    权益结转(connection, company_, year_);
    transaction.commit();
  });
}

void ReportDeclaration::submit(db::Connection& connection) const {
  // The totals as shown, compared as texts: 100.0 and 100 differ.
  if (set.Grid3.text(kGrandTotalRow, kAssetClosing) != set.Grid3.text(kGrandTotalRow, kLiabilityClosing))
    throw core::Refusal(kUnbalanced);
  db::retryOnDeadlock([&] {
    db::Transaction transaction(connection);
    replaceStoredReports(connection);
    transaction.commit();
  });
}

}  // namespace reports
