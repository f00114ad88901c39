#pragma once
// One company's orders of a year with their delivery, due time and receivable state, a detail
// panel for the clicked order and the rules on delivery and penalties. Opens on the orders of the
// filter it is given (ViewOrder opens it on all orders).
#include <QDialog>
#include <array>
#include <string>

#include "core/TextGrid.h"
#include "scoring/OrderViews.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace ui {
class GridAdapter;
}

namespace scoring {

class OrderSee : public QDialog {
 public:
  // The detail boxes: 订单号, 产品, 数量, 总额, 账期, 到期时间, 交货期, and the two 认证 boxes.
  static constexpr int kDetails = 9;

  OrderSee(std::string company, int year, OrderFilter opening, QWidget* parent = nullptr);

  const std::string& company() const { return company_; }
  int year() const { return year_; }

  QLabel* Label1;       // the heading
  QTabWidget* SSTab1;   // one tab named after the filter
  QTableWidget* Grid3;  // the company's orders
  ui::GridAdapter* Grid3Adapter;
  QPushButton* Command1;                  // 未交付订单, hidden
  QPushButton* Command2;                  // 已交付订单, hidden
  QPushButton* Command3;                  // 违约订单, hidden
  QPushButton* Command4;                  // 全部订单
  std::array<QLineEdit*, kDetails> Text;  // the detail boxes Text1 .. Text9
  QLabel* penaltyLabel;                   // Label6(6)

  const core::TextGrid& grid() const { return grid_; }

  void filterClick(OrderFilter filter);
  void Grid3_Click(int row);  // fills the detail boxes from the row

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::string company_;
  int year_;
  OrderFilter opening_;
  core::TextGrid grid_;
  bool opened_ = false;
};

}  // namespace scoring
