/*
 * Starts the program: answers --version without any window system, otherwise starts Qt, registers
 * the windows and runs the shell.
 */
#include "shell/startup/Main.h"

#include <QApplication>
#include <cstring>
#include <iostream>

#include "app/Windows.h"
#include "state/ProgramState.h"

int main(int argc, char** argv) {
  // Answered before any window system is needed.
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::cout << "zorada " << state::AppVersion << "\n";
    return 0;
  }
  QApplication app(argc, argv);
  // Every factory is registered before the shell starts.
  app::registerWindows();
  return shell::Main(app);
}
