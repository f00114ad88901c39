#include "ui/MemoryRelease.h"

#include <QCoreApplication>
#include <QObject>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ui {

void releaseMemoryWhenDestroyed(QObject* object) {
  // destroyed() comes before the object's children are deleted: the release waits for the next
  // turn of the event loop, when the whole window is gone.
  QObject::connect(object, &QObject::destroyed, [] {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
#if defined(__GLIBC__)
          malloc_trim(0);
#endif
        },
        Qt::QueuedConnection);
  });
}

}  // namespace ui
