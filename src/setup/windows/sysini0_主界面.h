#pragma once
// System initialization: the size of the contest and the opening cash, opened modally from the
// home page.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class HoverLink;
}

namespace setup {

class sysini0_主界面 : public QDialog {
 public:
  explicit sysini0_主界面(QWidget* parent = nullptr);

  QLabel* Label8;          // the heading
  QLabel* Label9;          // "赛场规模"
  QLabel* Label14;         // "企业数量："
  QComboBox* Combo1;       // the number of companies
  QLabel* Label12;         // "个"
  QLabel* Label10;         // "经营时间："
  QComboBox* Combo2;       // the number of years
  QLabel* Label13;         // "年"
  QCheckBox* CheckBox1;    // "创业模式"
  QLabel* Label2;          // "现金："
  QLineEdit* Text1;        // the cash
  ui::HoverLink* Label11;  // "期初报表设置": opens the opening reports
  QPushButton* Command1;   // "确定"

 private:
  void Form_Load();
  void CheckBox1_Click();
  void Label11_MouseUp();
  void Command1_Click();
  // The stored opening cash of U1 into Text1, after the opening reports changed it.
  void reloadCash();
};

}  // namespace setup
