#pragma once
// An option button of the meeting windows whose caption turns red with the hand cursor while the
// mouse is over it and black again when the mouse leaves it for the window's background.
#include <QRadioButton>

namespace meeting {

class CompanyOption : public QRadioButton {
 public:
  CompanyOption(const QString& name, const QString& caption, QWidget* parent);
};

}  // namespace meeting
