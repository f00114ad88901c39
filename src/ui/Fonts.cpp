/*
 * Makes sized and bold variants of a base font and gives labels the heading look.
 */
#include "ui/Fonts.h"

#include <QLabel>

namespace ui {

QFont pointFont(const QFont& base, int points, bool bold) {
  QFont f = base;
  f.setPointSize(points);
  f.setBold(bold);
  return f;
}

// A 9-point base with morePoints 3 gives a bold 12-point font.
QFont boldFont(const QFont& base, int morePoints) { return pointFont(base, base.pointSize() + morePoints, true); }

void setHeadingLook(QLabel* label, int points) {
  // A size of 0 or less keeps the label's own point size.
  label->setFont(pointFont(label->font(), points > 0 ? points : label->font().pointSize(), true));
  label->setStyleSheet(QStringLiteral("color: %1;").arg(QString::fromUtf8(kHeadingColour)));
}

}  // namespace ui
