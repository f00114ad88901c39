#include "db/Wait.h"

#include <mutex>

namespace db {

namespace {

std::mutex observerMutex;
WaitObserver observer;

WaitObserver currentObserver() {
  std::lock_guard lock(observerMutex);
  return observer;
}

}  // namespace

void setWaitObserver(WaitObserver newObserver) {
  std::lock_guard lock(observerMutex);
  observer = std::move(newObserver);
}

bool waitObserved() { return static_cast<bool>(currentObserver()); }

void reportWait(bool waiting) {
  WaitObserver current = currentObserver();
  if (!current) return;
  try {
    current(waiting);
  } catch (...) {
    // Showing the wait must never break the statement that waits.
  }
}

}  // namespace db
