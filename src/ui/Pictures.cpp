#include "ui/Pictures.h"

#include <QCoreApplication>
#include <QImageReader>

namespace ui {

namespace {
QString& folder() {
  static QString f;
  return f;
}
}  // namespace

void setProgramFolder(const QString& f) { folder() = f; }

QString programFolder() {
  return folder().isEmpty() ? QCoreApplication::applicationDirPath() : folder();
}

QString programPath(const QString& relative) { return programFolder() + "/" + relative; }

QPixmap picture(const QString& name) {
  QImageReader reader(programPath("Img/" + name));
  reader.setDecideFormatFromContent(true);
  return QPixmap::fromImage(reader.read());
}

QCursor handCursor() {
  QPixmap hand = picture("hand.cur");
  if (hand.isNull()) return QCursor(Qt::PointingHandCursor);
  return QCursor(hand, 12, 1);
}

}  // namespace ui
