#pragma once
// Large task windows (the order grid of a big contest holds thousands of cells) free their memory
// when they are destroyed, but the C library keeps the freed pages for later use; the program
// would keep the size of its largest window for the rest of the class.
class QObject;

namespace ui {

// When the object is destroyed, the freed memory goes back to the system.
void releaseMemoryWhenDestroyed(QObject* object);

}  // namespace ui
