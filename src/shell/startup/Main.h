#pragma once
// Startup: refuses a second copy, fixes the program-wide values and opens the login window.
class QApplication;

namespace shell {

int Main(QApplication& app);

}  // namespace shell
