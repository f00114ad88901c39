/*
 * A QLabel with the hand cursor that turns entering, leaving and a left-button release inside
 * itself into signals, passing each event on to QLabel afterwards.
 */
#include "ui/ClickableLabel.h"

#include <QMouseEvent>

#include "ui/Pictures.h"

namespace ui {

ClickableLabel::ClickableLabel(QWidget* parent) : ClickableLabel(QString(), parent) {}

ClickableLabel::ClickableLabel(const QString& text, QWidget* parent) : QLabel(text, parent) { setCursor(handCursor()); }

void ClickableLabel::setPicture(const QPixmap& picture) {
  setPixmap(picture);
  // A null picture keeps the label's current size.
  if (!picture.isNull()) resize(picture.size());
}

void ClickableLabel::enterEvent(QEnterEvent* event) {
  emit entered();
  QLabel::enterEvent(event);
}

void ClickableLabel::leaveEvent(QEvent* event) {
  emit left();
  QLabel::leaveEvent(event);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
  // Only a release inside the label counts, so pressing and then dragging off the label cancels
  // the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
  QLabel::mouseReleaseEvent(event);
}

}  // namespace ui
