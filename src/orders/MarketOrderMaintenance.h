#pragma once
// Market order maintenance: the grid of market orders (Grid1) with its totals, adding, modifying
// and deleting single orders, and a search by one column value that narrows step by step.
#include <optional>
#include <string>
#include <vector>

#include "core/Refusal.h"
#include "core/TextGrid.h"
#include "db/Connection.h"

namespace orders {

// A refusal of the maintenance with the title of its message box.
struct MaintenanceRefusal : core::Refusal {
  MaintenanceRefusal(const std::string& message, std::string boxTitle = "zorada")
      : core::Refusal(message), title(std::move(boxTitle)) {}
  std::string title;
};

// One order as the editor holds it.
struct MarketOrder {
  std::string number;     // 订单号 (Text1)
  std::string product;    // 产品 (Combo1)
  std::string quantity;   // 数量 (Text2)
  std::string price;      // 单价 (Text3)
  std::string total;      // 总额 (Text4), typed by the teacher
  std::string term;       // 账期 (Text5)
  std::string delivery;   // 条件1 (Combo6)
  std::string market;     // 市场 (Combo2)
  std::string year;       // 年度 (Combo3)
  bool iso9000 = false;   // 条件2 (Check1)
  bool iso14000 = false;  // 条件3 (Check2)
};

class MarketOrderMaintenance {
 public:
  static constexpr int kColumns = 12;
  static constexpr const char* kIncomplete = "订单信息填写不完整";
  static constexpr const char* kIncompleteTitle = "ERPzorada";
  static constexpr const char* kYearMismatch = "订单编号定义“年度”与操作不符";
  static constexpr const char* kMarketMismatch = "订单编号定义“市场”与操作不符";
  static constexpr const char* kProductMismatch = "订单编号定义“产品”与操作不符";
  static constexpr const char* kDuplicate = "订单编号重复，请修改后重新追加";
  static constexpr const char* kAdded = "订单追加完毕";
  static constexpr const char* kModified = "订单修改完毕";
  static constexpr const char* kNoOrder = "请选择订单";
  static constexpr const char* kDeleteQuestion = "要删除此订单吗？";
  static constexpr const char* kDeleted = "订单删除完毕";
  static constexpr const char* kBadCondition = "请正确设定检索条件";
  static constexpr const char* kFirstSearch = "开始检索";
  static constexpr const char* kNarrowSearch = "在结果中检索";

  explicit MarketOrderMaintenance(db::Connection& connection) : connection_(connection) { 左侧初始化(); }

  core::TextGrid Grid1;
  double quantityTotal() const { return quantityTotal_; }
  double amountTotal() const { return amountTotal_; }

  // Clears Grid1 and lays it out: the header row and one empty row, 12 columns.
  void 左侧初始化();
  // Lays out the grid and loads every order by order number. Throws db::Error.
  void 载入订单数据();
  // Recomputes the two totals over the order rows.
  void 合计计算();

  // The order of a grid row (row 0 is the header); it becomes the selected order, whose number a
  // modify keeps. Nothing for the header or the empty last row.
  std::optional<MarketOrder> select(int row);
  const std::string& selectedNumber() const { return selectedNumber_; }

  // Each refuses with MaintenanceRefusal before anything is written, or throws db::Error (then
  // nothing is changed); on success the grid shows the change and the totals follow.
  void add(const MarketOrder& order);
  // Changes every column but the order number of the selected order.
  void modify(const MarketOrder& order);
  // Refuses an empty number (kNoOrder) and a number no longer stored (noLongerExists, and its rows
  // leave the grid); the caller has asked kDeleteQuestion before.
  void remove(const std::string& number);
  // "订单“1LP10116”已不存在".
  static std::string noLongerExists(const std::string& number) { return "订单“" + number + "”已不存在"; }

  // The values the search offers for a category; nothing for a name outside the fixed list.
  static std::vector<std::string> categoryValues(const std::string& category, int years);
  static const std::vector<std::string>& categories();

  // A new search or, after the first, a search within the results. Refuses an empty value or a
  // category outside the fixed list (kBadCondition).
  void search(const std::string& category, const std::string& value);
  // The search button's caption for the next search.
  const char* searchCaption() const { return searchCounter_ == 1 ? kFirstSearch : kNarrowSearch; }
  // Back to all orders and the first search.
  void reset();

 private:
  void load(const std::string& where);
  void checkComplete(const MarketOrder& order) const;
  void checkNumbers(const MarketOrder& order) const;
  // The order's cells in grid row `row` (column 0 its number, 1 to 11 the values).
  void showOrder(int row, const MarketOrder& order);
  // The grid row showing the order number, or -1.
  int rowOf(const std::string& number) const;
  void removeRow(int row);

  db::Connection& connection_;
  double quantityTotal_ = 0;
  double amountTotal_ = 0;
  std::string selectedNumber_;
  bool selected_ = false;
  std::string condition_;  // W: the accumulated condition of the search
  int searchCounter_ = 1;
};

}  // namespace orders
