#include "ui/HoverLink.h"

#include <QMouseEvent>

#include "ui/Pictures.h"

namespace ui {

HoverLink::HoverLink(const QString& text, QWidget* parent, bool underlineOnHover)
    : QLabel(text, parent), underline_(underlineOnHover) {
  setCursor(handCursor());
  setHover(false);
}

void HoverLink::setHover(bool on) {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, on ? Qt::red : Qt::black);
  setPalette(p);
  QFont f = font();
  f.setUnderline(on && underline_);
  setFont(f);
}

void HoverLink::enterEvent(QEnterEvent* event) {
  setHover(true);
  QLabel::enterEvent(event);
}

void HoverLink::leaveEvent(QEvent* event) {
  setHover(false);
  QLabel::leaveEvent(event);
}

void HoverLink::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
  QLabel::mouseReleaseEvent(event);
}

}  // namespace ui
