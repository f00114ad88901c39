/*
 * Runs the workbook reader as a shell command through popen and collects everything it prints,
 * standard error included. It then splits that output into a set of lines, so the order of facts
 * and repeated facts do not count. Any failure to start or finish the reader fails the running
 * test and gives an empty set.
 */
#include "support/ReadBack.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>

namespace testing_support {

std::set<std::string> readBack(const std::filesystem::path& path) {
  // The path is a test's own temporary file; it is quoted for the shell all the same.
  std::string quoted = "'";
  // Each single quote becomes '\'' so it closes the quoted text, adds a quote, and reopens it. For
  // example, a path a'b becomes 'a'\''b'.
  for (char c : path.string()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  quoted += "'";
  std::string command = std::string(ZORADA_PYTHON) + " " + ZORADA_READ_WORKBOOK + " " + quoted + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    ADD_FAILURE() << "cannot start " << command;
    return {};
  }
  std::string output;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  int status = pclose(pipe);
  // A reader that was killed by a signal, or that exits non-zero, counts as a failure. Its own
  // messages are shown with the failure because of the 2>&1.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    ADD_FAILURE() << "openpyxl could not read " << path << ":\n" << output;
    return {};
  }
  std::set<std::string> lines;
  size_t start = 0;
  // For example, "x\ny\n" gives {"x","y"}: the final newline moves start to the end, so no empty
  // last line is added. An empty line in the middle would add "".
  while (start < output.size()) {
    size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    lines.insert(output.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace testing_support
