/*
 * Reads settings.ini line by line into a Settings that starts from its defaults. Each recognised
 * key overwrites one field, so a key given twice keeps its last value.
 */
#include "state/Settings.h"

#include <charconv>
#include <fstream>

#include "core/Text.h"

namespace state {

namespace {

void readPositive(const std::string& value, int& target) {
  int parsed = 0;
  // from_chars rejects a leading '+' or blank. With "1433x" the parse stops short of the end, so
  // the value is rejected; "0" and "-5" fail the positive test, and an overflowing number reports
  // an error, so each of these keeps the default.
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
  if (error == std::errc() && end == value.data() + value.size() && parsed > 0) target = parsed;
}

}  // namespace

Settings readSettings(const std::filesystem::path& file) {
  Settings settings;
  // A missing file leaves the stream failed, so the loop never runs and the defaults are returned.
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    size_t eq = line.find('=');
    // The comment test looks at the trimmed line, so "  #Key=v" is skipped too.
    if (eq == std::string::npos || core::trim(line).starts_with('#')) continue;
    std::string key = core::trim(line.substr(0, eq));
    // The value keeps every '=' after the first: "SqlServerPassword=a=b" gives "a=b".
    std::string value = core::trim(line.substr(eq + 1));
    if (key == "SqlServerUser")
      settings.sqlServerUser = value;
    else if (key == "SqlServerPassword")
      settings.sqlServerPassword = value;
    else if (key == "SqlServerPort")
      readPositive(value, settings.sqlServerPort);
    else if (key == "SqlServerTdsVersion" && !value.empty())
      settings.sqlServerTdsVersion = value;
    else if (key == "SqlServerLoginTimeout")
      readPositive(value, settings.sqlServerLoginTimeout);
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
