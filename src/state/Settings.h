#pragma once
// Settings of an installation beyond the server name of config.ini, kept in settings.ini of the
// program folder as "key=value" lines. Nothing here is built into the code.
#include <filesystem>
#include <string>

#include "db/Connection.h"

namespace state {

struct Settings {
  std::string sqlServerUser = "sa";  // user of the SQL Server named in config.ini
  std::string sqlServerPassword;     // its password (empty by default)
  // How that server is reached: TCP port, TDS protocol version, seconds until an unanswered
  // login fails.
  int sqlServerPort = db::ConnectionSettings::kDefaultPort;
  std::string sqlServerTdsVersion = db::ConnectionSettings::kDefaultTdsVersion;
  int sqlServerLoginTimeout = db::ConnectionSettings::kDefaultLoginTimeoutSeconds;
  std::string feedbackServer;  // connection string of the feedback database; empty: none
  std::string schoolName;      // sent with feedback
  std::string helpWebAddress;  // opened by the help panel; empty: none
};

// Missing file or keys keep the defaults, and so does a port or timeout that is not a whole
// positive number; unknown keys and lines without '=' are ignored.
Settings readSettings(const std::filesystem::path& file);

}  // namespace state
