/*
 * Reads key=value lines from a settings file into a Settings value, trimming spaces and tabs
 * around keys and values. Unknown keys, lines without '=' and lines starting with # are skipped. A
 * missing or unreadable file yields the defaults of Settings, because the loop never runs.
 */
#include "shell/Settings.h"

#include <fstream>

namespace shell {

namespace {
std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}
}  // namespace

Settings readSettings(const std::filesystem::path& file) {
  Settings settings;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    size_t eq = line.find('=');
    // The # test uses the trimmed line, so an indented comment that contains '=' is still skipped.
    if (eq == std::string::npos || trim(line).starts_with('#')) continue;
    std::string key = trim(line.substr(0, eq));
    // Only the first '=' splits the line, so a value may itself contain '='; a repeated key keeps
    // its last value.
    std::string value = trim(line.substr(eq + 1));
    if (key == "SqlServerUser") settings.sqlServerUser = value;
    else if (key == "SqlServerPassword") settings.sqlServerPassword = value;
    else if (key == "FeedbackServer") settings.feedbackServer = value;
    else if (key == "SchoolName") settings.schoolName = value;
    else if (key == "HelpWebAddress") settings.helpWebAddress = value;
  }
  return settings;
}

}  // namespace shell
