#pragma once
// The password window: the teacher's operating password is changed here.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace shell {

class Form12 : public QDialog {
 public:
  explicit Form12(QWidget* parent = nullptr);

  QLabel* Label1;         // "输入旧密码"
  QLabel* Label2;         // "设置新密码"
  QLabel* Label3;         // "重复新密码"
  QLineEdit* Text1;       // old password
  QLineEdit* Text2;       // new password
  QLineEdit* Text3;       // repetition
  QPushButton* Command1;  // "确定"
  QPushButton* Command2;  // "取消"

  void Command1_Click();
};

}  // namespace shell
