#pragma once
// The order card panel of the order window (Frame3(5), "卡片订单打印，导出"): the market orders of
// a year, market and product as printable cards in a workbook.
#include <QWidget>

#include "orders/OrderCards.h"

class QComboBox;
class QPushButton;

namespace orders {

class OrderCardPanel : public QWidget {
 public:
  explicit OrderCardPanel(QWidget* parent = nullptr);

  QComboBox* Combo16;     // year: "", "1" .. "6"
  QComboBox* Combo15;     // market: "", 本地 .. 国际
  QComboBox* Combo19;     // product: "", P1 .. P4
  QPushButton* Command8;  // "卡片订单打印"

  // The filters as chosen; an empty item does not restrict.
  CardFilter filter() const;

 private:
  void exportCards();
};

}  // namespace orders
