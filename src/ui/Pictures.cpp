#include "ui/Pictures.h"

#include <QCoreApplication>
#include <QImageReader>

#include "state/ProgramState.h"
#include "ui/Text.h"

namespace ui {

// The program folder is the one the program state was started with; before that, the
// executable's folder.
QString programFolder() {
  const auto& folder = state::program().programFolder;
  return folder.empty() ? QCoreApplication::applicationDirPath() : text(folder);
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
