/*
 * Turns the label red, underlined if asked, while the mouse is over it, and black again when it
 * leaves.
 */
#include "ui/HoverLink.h"

namespace ui {

HoverLink::HoverLink(const QString& text, QWidget* parent, bool underlineOnHover)
    : ClickableLabel(text, parent), underline_(underlineOnHover) {
  // Sets the resting look before the first hover event.
  setHover(false);
  connect(this, &ClickableLabel::entered, this, [this] { setHover(true); });
  connect(this, &ClickableLabel::left, this, [this] { setHover(false); });
}

void HoverLink::setHover(bool on) {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, on ? Qt::red : Qt::black);
  setPalette(p);
  QFont f = font();
  f.setUnderline(on && underline_);
  setFont(f);
}

}  // namespace ui
