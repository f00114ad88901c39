// Writes the demonstration contest shipped beside the standard database: the standard 16-company,
// 6-year contest played to the end of year 6 by the class of demo/DemoContest. Fixed seeds: every
// run writes the same contest, and a test checks that the shipped file is what this tool writes
// today. Run from the repository root, after the ready-made order files:
//   make_demo_contest install
// It writes "install/Data/沙盘演示数据_V5.16 16组", a backup file that the login window's restore
// installs like any other.
#include <filesystem>
#include <iostream>

#include "demo/DemoContest.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_demo_contest INSTALL_FOLDER\n";
    return 2;
  }
  try {
    const fs::path install = fs::absolute(argv[1]);
    fs::path target = demo::writeDemoContest(install, fs::temp_directory_path() / "zorada-demo-contest",
                                             install / "Data", demo::kShippedContest, &std::cout);
    std::cout << "wrote " << target << "\n";
  } catch (const std::exception& e) {
    std::cerr << "make_demo_contest: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
