/*
 * One filter object gives buttons and background widgets their hover colours. add() registers a
 * button, and watchBackground() registers a widget. On Enter over a button, every caption is first
 * turned black and then that one turns red. Leave turns it black again. A mouse move over any
 * watched background turns all captions black.
 */
#include "orders/windows/CaptionHover.h"

#include <QAbstractButton>
#include <QEvent>

#include "ui/Pictures.h"

namespace orders {

void setCaptionColour(QAbstractButton* button, const QColor& colour) {
  QPalette p = button->palette();
  p.setColor(QPalette::ButtonText, colour);
  p.setColor(QPalette::WindowText, colour);
  button->setPalette(p);
}

void CaptionHover::add(QAbstractButton* button) {
  buttons_.push_back(button);
  button->setCursor(ui::handCursor());
  // The filter sees the button's Enter and Leave events without the button needing any code of its
  // own.
  button->installEventFilter(this);
  setCaptionColour(button, Qt::black);
}

void CaptionHover::watchBackground(QWidget* widget) {
  backgrounds_.push_back(widget);
  // Mouse tracking makes the widget send MouseMove events while no mouse button is held, which the
  // background rule relies on.
  widget->setMouseTracking(true);
  widget->installEventFilter(this);
}

void CaptionHover::allBlack() {
  for (auto* b : buttons_) setCaptionColour(b, Qt::black);
}

bool CaptionHover::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
    for (auto* b : buttons_)
      if (b == watched) {
        // Blackening everything first means at most the entered button stays red, even if another
        // button's Leave never arrived.
        if (event->type() == QEvent::Enter) allBlack();
        setCaptionColour(b, event->type() == QEvent::Enter ? QColor(Qt::red) : QColor(Qt::black));
      }
  } else if (event->type() == QEvent::MouseMove) {
    for (auto* w : backgrounds_)
      if (w == watched) allBlack();
  }
  // Events are only observed, never consumed, so the buttons still react normally.
  return QObject::eventFilter(watched, event);
}

}  // namespace orders
