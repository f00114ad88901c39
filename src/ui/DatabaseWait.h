#pragma once
// Shows that the console is waiting for another program's database lock: while a wait lasts more
// than a second the busy cursor shows and the status line says so.
#include <QString>
#include <functional>

namespace ui {

inline const QString kDatabaseWaitText = QStringLiteral("正在等待其他程序完成数据库操作…");

// Installs the database wait observer. showStatus receives kDatabaseWaitText when a wait passes a
// second and the empty text when it ends. Only painting is processed meanwhile, never the user's
// input, so no other statement can start on the connection that waits.
void installDatabaseWait(std::function<void(const QString& text)> showStatus);
// Removes the observer (before the window that shows the status goes away).
void removeDatabaseWait();

}  // namespace ui
