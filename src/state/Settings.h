#pragma once
// Settings of an installation beyond the server name of config.ini, kept in settings.ini of the
// program folder as "key=value" lines. Nothing here is built into the code.
#include <filesystem>
#include <string>

namespace state {

struct Settings {
  std::string sqlServerUser = "sa";  // user of the SQL Server named in config.ini
  std::string sqlServerPassword;     // its password (empty by default)
  std::string feedbackServer;        // connection string of the feedback database; empty: none
  std::string schoolName;            // sent with feedback
  std::string helpWebAddress;        // opened by the help panel; empty: none
};

// Missing file or keys keep the defaults; unknown keys and lines without '=' are ignored.
Settings readSettings(const std::filesystem::path& file);

}  // namespace state
