#pragma once
// One company's orders of a year (CurrentCompany, and the year of CurrentQuarter) with their
// delivery, due time and receivable state, a detail panel for the clicked order and the rules on
// delivery and penalties. Opens on all orders when flag is "ALL", otherwise on the undelivered.
#include <QDialog>
#include <array>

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

  explicit OrderSee(QWidget* parent = nullptr);

  QString flag;
  QLabel* Label1;  // the heading
  QTabWidget* SSTab1;
  QTableWidget* Grid3;
  ui::GridAdapter* Grid3Adapter;
  QPushButton* Command1;  // 未交付订单, hidden
  QPushButton* Command2;  // 已交付订单, hidden
  QPushButton* Command3;  // 违约订单, hidden
  QPushButton* Command4;  // 全部订单
  std::array<QLineEdit*, kDetails> Text;
  QLabel* penaltyLabel;  // Label6(6)

  const core::TextGrid& grid() const { return grid_; }

  void filterClick(OrderFilter filter);
  void Grid3_Click(int row, int column);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  core::TextGrid grid_;
  bool opened_ = false;
};

}  // namespace scoring
