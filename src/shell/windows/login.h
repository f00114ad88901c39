#pragma once
// The login window: operating password, version, backup status and the maintenance links.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace ui {
class HoverLink;
}

namespace shell {

class login : public QDialog {
  Q_OBJECT
 public:
  explicit login(QWidget* parent = nullptr);

  QLabel* caption;         // the window's own title bar
  QLineEdit* Text1;        // the password
  QPushButton* Command1;   // "确定"
  QPushButton* Command2;   // "取消"
  QLabel* Label2;          // "操作密码:"
  QLabel* Label12;         // the program version
  QLabel* Label15;         // the backup status
  ui::HoverLink* Label16;  // "恢复数据库"
  ui::HoverLink* Label13;  // "移除数据库"
  ui::HoverLink* Label14;  // "查看详情" of the backup folder
  QTimer* Timer1;          // shows the backup status once a second

 signals:
  // The login succeeded: the shared connection is open.
  void loggedIn();
  // The program must end (取消, or the shared connection failed).
  void quitRequested();

 public:
  void Command1_Click();
  void Label16_Click();  // restore
  void Label13_Click();  // remove
  void Label14_Click();  // open the backup folder

 protected:
  // Dragging the caption moves the window.
  void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace shell
