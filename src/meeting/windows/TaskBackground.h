#pragma once
// A picture of Img/ drawn under its window's controls at whatever size the main window gives the
// window. It is painted, not put into the window's palette, so that the controls keep their own
// look (a palette brush would also fill tabs and buttons that take the window's colour).
#include <QObject>
#include <QPixmap>

class QWidget;

namespace meeting {

class TaskBackground : public QObject {
 public:
  TaskBackground(QWidget* window, const QString& picture);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  QPixmap picture_;
};

}  // namespace meeting
