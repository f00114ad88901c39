#pragma once
// The company order views: the statistics of one year (advertising, order amount and quantity of
// every company per market and product) and the list of one company's orders of a year with
// their delivery, due time and receivable state. Both only read.
#include <string>
#include <vector>

#include "core/TextGrid.h"
#include "db/Connection.h"

namespace scoring {

inline constexpr int kViewOrderColumns = 29;
inline constexpr int kViewOrderTotalColumn = 28;
inline constexpr int kOrderSeeColumns = 13;
inline constexpr core::Rgb kRed{255, 0, 0};
inline constexpr core::Rgb kEvenCompanyGrey{224, 224, 224};
inline constexpr core::Rgb kSeparatorBlue{0, 0, 255};

// "第1年" … "第<yearCount>年", and the entry to select for the current year (year 1 when it lies
// outside 1 to yearCount).
std::vector<std::string> viewOrderYears(int yearCount);
int viewOrderYearIndex(const std::string& currentYear, int yearCount);

// The statistics grid of the year: two heading rows, then a block of four rows per company
// (广告, 总额, 数量 and a separator). Zero, null and missing figures are empty cells.
core::TextGrid buildViewOrderGrid(db::Connection& connection, const std::vector<std::string>& companies,
                                  const std::string& year);

// A click on (row, column) of the statistics grid opens a company's orders when the cell holds a
// figure other than 0: the company code of the row, or nothing.
std::string clickedCompany(const core::TextGrid& grid, int row, int column);

enum class OrderFilter { Undelivered = 1, Delivered = 2, Defaulted = 3, All = 4 };
const char* filterCaption(OrderFilter filter);

// The statement that lists the company's orders of the year under the filter.
std::string companyOrdersQuery(const std::string& company, const std::string& year, OrderFilter filter);

// The list of the company's orders: 13 columns, one row per order, then the totals row.
core::TextGrid LoadCompanyOrders(db::Connection& connection, const std::string& company, const std::string& year,
                                 OrderFilter filter);

// 条件1 as a delivery time: "3季度" -> "3Q", "1-2季度" -> "1-2Q", "" -> "1-4Q".
std::string deliveryQuarters(const std::string& condition1);

// The detail boxes for a clicked data row of the list.
struct OrderDetails {
  std::string 订单号, 产品, 数量, 总额, 账期, 到期时间, 交货期, iso9000, iso14000;
};
OrderDetails orderDetails(const core::TextGrid& list, int row);

// The penalty text as the window states it: 20 per cent.
std::string penaltyText();
// The fixed help texts above it.
const std::vector<std::string>& orderHelpTexts();

}  // namespace scoring
