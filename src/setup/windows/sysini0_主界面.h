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

  QLabel* Label8;
  QLabel* Label9;
  QLabel* Label14;
  QComboBox* Combo1;
  QLabel* Label12;
  QLabel* Label10;
  QComboBox* Combo2;
  QLabel* Label13;
  QCheckBox* CheckBox1;
  QLabel* Label2;
  QLineEdit* Text1;
  ui::HoverLink* Label11;
  QPushButton* Command1;

 private:
  void Form_Load();
  void CheckBox1_Click();
  void Label11_MouseUp();
  void Command1_Click();
  // The stored opening cash of U1 into Text1, after the opening reports changed it.
  void reloadCash();
};

}  // namespace setup
