#include "meeting/windows/TaskBackground.h"

#include <QEvent>
#include <QWidget>

#include "ui/Pictures.h"

namespace meeting {

TaskBackground::TaskBackground(QWidget* window, const QString& picture)
    : QObject(window), window_(window), picture_(ui::picture(picture)) {
  window_->installEventFilter(this);
  paint();
}

bool TaskBackground::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Resize) paint();
  return false;
}

void TaskBackground::paint() {
  if (picture_.isNull() || window_->size().isEmpty()) return;
  QPalette p = window_->palette();
  p.setBrush(QPalette::Window, picture_.scaled(window_->size()));
  window_->setPalette(p);
  window_->setAutoFillBackground(true);
}

}  // namespace meeting
