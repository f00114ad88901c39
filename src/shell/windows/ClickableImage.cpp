/*
 * A QLabel with a hand cursor that turns the mouse entering, leaving and releasing the left button
 * into signals. A click counts only when the button is released inside the label, so a press
 * dragged out and released elsewhere emits nothing. Each handler emits its signal first and then
 * passes the event to QLabel.
 */
#include "shell/windows/ClickableImage.h"

#include <QMouseEvent>

#include "ui/Pictures.h"

namespace shell {

ClickableImage::ClickableImage(QWidget* parent) : QLabel(parent) { setCursor(ui::handCursor()); }

void ClickableImage::setPicture(const QPixmap& picture) {
  setPixmap(picture);
  // A null picture leaves the label's size as it was.
  if (!picture.isNull()) resize(picture.size());
}

void ClickableImage::enterEvent(QEnterEvent* event) {
  emit entered();
  QLabel::enterEvent(event);
}

void ClickableImage::leaveEvent(QEvent* event) {
  emit left();
  QLabel::leaveEvent(event);
}

void ClickableImage::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
  QLabel::mouseReleaseEvent(event);
}

}  // namespace shell
