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

  QLabel* caption;  // the window's own title bar
  QLineEdit* Text1;
  QPushButton* Command1;
  QPushButton* Command2;
  QLabel* Label2;
  QLabel* Label12;
  QLabel* Label15;
  ui::HoverLink* Label16;
  ui::HoverLink* Label13;
  ui::HoverLink* Label14;
  QTimer* Timer1;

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
