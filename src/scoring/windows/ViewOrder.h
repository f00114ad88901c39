#pragma once
// The statistics of one year: every company's advertising, order amount and quantity per market
// and product, with totals. A click on a figure opens that company's orders (OrderSee).
#include <QDialog>

#include "core/TextGrid.h"

class QComboBox;
class QLabel;
class QTableWidget;

namespace ui {
class GridAdapter;
}

namespace scoring {

class ViewOrder : public QDialog {
 public:
  explicit ViewOrder(QWidget* parent = nullptr);

  QLabel* Label1;       // the caption 各公司年度订单统计
  QComboBox* Combo1;    // the year
  QLabel* Label2;       // the hint
  QTableWidget* Grid1;  // the statistics
  ui::GridAdapter* Grid1Adapter;

  const core::TextGrid& grid() const { return grid_; }
  // The year of the grid shown, as text.
  const std::string& year() const { return year_; }

  void Combo1_Click(int index);
  void Grid1_Click(int row, int column);

 private:
  core::TextGrid grid_;
  std::string year_;
};

}  // namespace scoring
