/*
 * Connects the database layer's wait observer to the application's busy cursor and an optional
 * status callback.
 */
#include "ui/DatabaseWait.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>

#include "db/Wait.h"

namespace ui {

void installDatabaseWait(std::function<void(const QString& text)> showStatus) {
  // The callback is moved into the observer; an empty callback only switches the cursor.
  db::setWaitObserver([showStatus = std::move(showStatus)](bool waiting) {
    if (waiting) {
      QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    } else {
      QGuiApplication::restoreOverrideCursor();
    }
    if (showStatus) showStatus(waiting ? kDatabaseWaitText : QString());
    // Handles the pending non-input events so that the cursor and the status line repaint while
    // the wait goes on.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  });
}

void removeDatabaseWait() { db::setWaitObserver(nullptr); }

}  // namespace ui
