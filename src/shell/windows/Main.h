#pragma once
// Startup: refuses a second copy, fixes the program-wide values and opens the login window.
class QApplication;
class QWidget;

namespace shell {

int Main(QApplication& app);

// Places a window in the middle of the screen horizontally, with its top at
// (screen height - window height - 500 twips) / 2, and shows it.
void CenterAndShow(QWidget* window);

}  // namespace shell
