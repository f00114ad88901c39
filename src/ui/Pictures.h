#pragma once
// Pictures and the hand cursor of the program folder's Img/. A missing picture gives an empty
// pixmap, so a window still opens without it.
#include <QCursor>
#include <QPixmap>
#include <QString>

namespace ui {

QString programFolder();                       // the program state's folder
QString programPath(const QString& relative);  // programFolder() + "/" + relative
QPixmap picture(const QString& name);          // Img/<name>
QCursor handCursor();                          // Img/hand.cur, or the system's pointing hand

}  // namespace ui
