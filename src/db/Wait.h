#pragma once
// Waiting for another program's lock. The console waits as SQL Server does, without a command
// timeout; the observer lets the user interface show that a wait is going on.
#include <functional>

namespace db {

// Called with true once when a wait for another program has lasted a second, and with false once
// when that wait ends. Called on the thread that waits.
using WaitObserver = std::function<void(bool waiting)>;
void setWaitObserver(WaitObserver observer);

// For the engines: whether an observer is installed, and the report of a wait to it. A failing
// observer never breaks the statement that waits.
bool waitObserved();
void reportWait(bool waiting);

}  // namespace db
