#pragma once
// Startup: refuses a second copy, fixes the program folders and the program-wide values (an
// installed program makes the user's data folder ready first) and opens the login window.
class QApplication;

namespace shell {

int Main(QApplication& app);

}  // namespace shell
