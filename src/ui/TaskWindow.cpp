/*
 * Sets up a frameless task window of the task area's size and attaches a TaskBackground. The
 * TaskBackground is a QObject child of that window, so it is deleted with it. It watches the
 * window's paint events and fills the window's rect with its picture scaled to fit, or with a flat
 * colour when the picture is null.
 */
#include "ui/TaskWindow.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

#include "ui/Pictures.h"

namespace ui {

namespace {

const QColor kMissingPicture(0xee, 0xf3, 0xf9);

}  // namespace

void taskWindow(QWidget* window, const QString& name, const QString& title, const QString& picture) {
  window->setObjectName(name);
  window->setWindowTitle(title);
  window->setWindowFlags(Qt::Widget | Qt::FramelessWindowHint);
  window->resize(kTaskAreaWidth, kTaskAreaHeight);
  new TaskBackground(window, picture);
}

TaskBackground::TaskBackground(QWidget* window, const QString& picture)
    : QObject(window), window_(window), picture_(ui::picture(picture)) {
  window_->installEventFilter(this);
}

bool TaskBackground::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Paint) {
    QPainter painter(window_);
    if (picture_.isNull())
      painter.fillRect(window_->rect(), kMissingPicture);
    else
      painter.drawPixmap(window_->rect(), picture_);
  }
  // Returning false lets the window's own paint run after this fill, so its controls are drawn
  // over the background.
  return false;
}

}  // namespace ui
