#pragma once
// A text link: red with the hand cursor while the mouse is over it, black again when the mouse
// leaves; acts on mouse-up (clicked()).
#include "ui/ClickableLabel.h"

namespace ui {

class HoverLink : public ClickableLabel {
 public:
  explicit HoverLink(const QString& text, QWidget* parent = nullptr, bool underlineOnHover = false);

 private:
  void setHover(bool on);
  bool underline_;
};

}  // namespace ui
