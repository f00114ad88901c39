/*
 * Names the option button, gives it the hand cursor, and styles its caption black, turning red
 * while hovered.
 */
#include "meeting/windows/CompanyOption.h"

#include "ui/Pictures.h"

namespace meeting {

CompanyOption::CompanyOption(const QString& name, const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent) {
  setObjectName(name);
  setCursor(ui::handCursor());
  setStyleSheet(QStringLiteral("QRadioButton { color: black; } QRadioButton:hover { color: red; }"));
}

}  // namespace meeting
