#include "state/Settings.h"

#include <fstream>

#include "core/Text.h"

namespace state {

Settings readSettings(const std::filesystem::path& file) {
  Settings settings;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    size_t eq = line.find('=');
    if (eq == std::string::npos || core::trim(line).starts_with('#')) continue;
    std::string key = core::trim(line.substr(0, eq));
    std::string value = core::trim(line.substr(eq + 1));
    if (key == "SqlServerUser")
      settings.sqlServerUser = value;
    else if (key == "SqlServerPassword")
      settings.sqlServerPassword = value;
    else if (key == "FeedbackServer")
      settings.feedbackServer = value;
    else if (key == "SchoolName")
      settings.schoolName = value;
    else if (key == "HelpWebAddress")
      settings.helpWebAddress = value;
  }
  return settings;
}

}  // namespace state
