/*
 * Paints the picture stretched over the whole window when a paint event arrives, through an event
 * filter owned by the window. It returns false, so the window still handles its own painting. A
 * null picture paints nothing.
 */
#include "meeting/windows/TaskBackground.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

#include "ui/Pictures.h"

namespace meeting {

TaskBackground::TaskBackground(QWidget* window, const QString& picture)
    : QObject(window), window_(window), picture_(ui::picture(picture)) {
  window_->installEventFilter(this);
}

bool TaskBackground::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Paint && !picture_.isNull()) {
    QPainter painter(window_);
    painter.drawPixmap(window_->rect(), picture_);
  }
  return false;
}

}  // namespace meeting
