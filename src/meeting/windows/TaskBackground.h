#pragma once
// A picture of Img/ filling its window's background at whatever size the main window gives it.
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
  void paint();
  QWidget* window_;
  QPixmap picture_;
};

}  // namespace meeting
