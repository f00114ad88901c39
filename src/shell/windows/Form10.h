#pragma once
// The backup window: description, location of the backup file, backup.
#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ui {
class HoverLink;
}

namespace shell {

class Form10 : public QDialog {
 public:
  explicit Form10(QWidget* parent = nullptr);

  QLabel* Label1;         // "描述"
  QLineEdit* Text1;       // description
  QLabel* Label2;         // "位置"
  QPlainTextEdit* Text2;  // full path of the backup file
  ui::HoverLink* Label4;  // 更改路径
  QPushButton* Command1;  // "确定"
  QPushButton* Command2;  // "取消"

  void Label4_Click();
  void Command1_Click();

 private:
  QString baseName_;          // fixed when the window opens
  std::string serverFolder_;  // a named server's backup folder, on its own disk
};

}  // namespace shell
