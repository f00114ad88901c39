#pragma once
// The market order panel of the order window (Frame3(2), "市场订单"): the grid of market orders
// with its totals, the editor that adds, modifies and deletes single orders, and the search.
#include <QWidget>
#include <functional>

#include "orders/MarketOrderMaintenance.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace ui {
class GridAdapter;
}

namespace orders {

class MarketOrderPanel : public QWidget {
 public:
  explicit MarketOrderPanel(QWidget* parent = nullptr);

  QTableWidget* Grid1;  // the orders
  ui::GridAdapter* Grid1Adapter;
  QLabel* V数量合计;
  QLabel* V总额合计;
  QLineEdit* Text1;           // 订单号
  QComboBox* Combo1;          // 产品
  QLineEdit* Text2;           // 数量
  QLineEdit* Text3;           // 单价
  QLineEdit* Text4;           // 总额
  QLineEdit* Text5;           // 账期
  QComboBox* Combo6;          // 交货
  QCheckBox* Check1;          // ISO9000
  QCheckBox* Check2;          // ISO14000
  QComboBox* Combo2;          // 市场
  QComboBox* Combo3;          // 年度
  QPushButton* AddButton;     // "添加"
  QPushButton* ModifyButton;  // "修改"
  QPushButton* DeleteButton;  // "删除"
  QComboBox* Combo4;          // 分类
  QListWidget* List1;         // 条件
  QPushButton* SearchButton;  // "开始检索" / "在结果中检索"
  QPushButton* ResetButton;   // "重置"

  // Opening the panel: the editor cleared, the grid laid out and every order loaded.
  void open();
  void 右侧初始化();
  // A click on a grid row: the order goes into the editor and becomes the selected one.
  void Grid1_Click(int row);
  const MarketOrderMaintenance& maintenance() const { return maintenance_; }

 private:
  MarketOrder editorOrder() const;
  void showGrid();
  void showFromTheTop();
  void add();
  void modify();
  void remove();
  void chooseCategory();
  void search();
  void reset();
  // Runs a maintenance action; a refusal or a database error is shown and ends it.
  bool act(const std::function<void()>& action);

  MarketOrderMaintenance maintenance_;
};

}  // namespace orders
