#pragma once
// The stored reports the analyses read, fetched with one statement per table and kept by company
// and year. A report counts as present only when exactly one row of its company and year is
// stored; the lines of an absent report read as 0.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/Codes.h"
#include "db/Connection.h"

namespace analysis {

// The three report tables.
enum class ReportTable { Expense, Profit, Balance };

// Lines of the stored reports, numbered as the reports number them.
namespace expense {
inline constexpr int 管理费 = 1, 广告费 = 2, 维修费 = 3, 租金 = 4, 转产费 = 5, 其他 = 9;
}
namespace profit {
inline constexpr int 销售收入 = 1, 直接成本 = 2, 毛利 = 3, 综合费用 = 4, 折旧 = 6, 支付利息前利润 = 7, 财务支出 = 8,
                     净利润 = 12;
}
namespace balance {
inline constexpr int 现金 = 1, 应收款 = 2, 在制品 = 3, 成品 = 4, 原料 = 5, 土地和建筑 = 6, 机器与设备 = 7, 在建工程 = 8,
                     长期借款 = 9, 短期借款 = 10, 应付账款 = 11, 应交税费 = 12, 一年到期长债 = 13, 股东资本 = 14,
                     利润留存 = 15, 年度净利 = 16;
}

// One report of one company and year.
class Report {
 public:
  Report() = default;
  explicit Report(std::vector<double> lines) : present_(true), lines_(std::move(lines)) {}
  bool present() const { return present_; }
  // Line n (from 1) read as a number; 0 when the report or the line is absent.
  double line(int n) const;

 private:
  bool present_ = false;
  std::vector<double> lines_;
};

// The sums of the balance sheet that are never stored.
struct BalanceTotals {
  double 流动资产, 固定资产, 资产合计, 流动负债, 负债合计, 所有者权益;
};
BalanceTotals totalsOf(const Report& balanceSheet);

class StoredReports {
 public:
  // The rows of the table whose 经营年度 is one of the years; with a company, only its rows.
  void load(db::Connection& connection, ReportTable table, const std::vector<std::string>& years,
            const std::string& company = {});
  // The report of the company and year (years compared as numbers written plainly).
  Report find(ReportTable table, const std::string& company, const std::string& year) const;

 private:
  struct Entry {
    int rows = 0;
    std::vector<double> lines;
  };
  std::map<std::tuple<ReportTable, std::string, std::string>, Entry> entries_;
};

// The analyses key companies by code as the database compares codes.
using core::codeKey;

}  // namespace analysis
