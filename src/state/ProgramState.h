#pragma once
// The program-wide values: fixed constants, and what login, system initialization, restore and
// the home page set while the program runs.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "db/Connection.h"
#include "db/Schema.h"
#include "state/ProgramFolders.h"
#include "state/Settings.h"

namespace state {

inline constexpr const char* AppVersion = db::kDatabaseVersion;  // one value for program and database
inline constexpr const char* Edition = "手工版";
inline constexpr const char* DatabaseName = "zaz";
inline constexpr int ContestSize = 16;

struct ProgramState {
  std::filesystem::path programFolder;  // read-only files: Img/, Files/, orders/, templates
  std::filesystem::path DataPath;       // Data/ of the writable folder
  std::filesystem::path backupFolder;   // the fixed backup folder 沙盘数据备份 in the home folder
  Settings settings;

  std::string ServerName;  // from config.ini; empty selects the embedded engine
  std::string ConnectionString;
  std::int16_t CompanyCount = 0;
  int YearCount = 0;
  std::string DatabaseVersion;
  std::string CurrentYear;
  std::vector<std::string> CompanyCodes;  // CompanyCodes[0] is "U1"

  std::unique_ptr<db::Connection> SharedConnection;

  // Fixes the folders and reads config.ini and the settings file of the writable folder.
  void start(const ProgramFolders& folders, const std::filesystem::path& homeFolder);
  // The same for a program folder that holds everything (as built).
  void start(const std::filesystem::path& folder, const std::filesystem::path& homeFolder);

  // "Provider=SQLOLEDB.1;...;Initial Catalog=<catalog>;Data Source=<ServerName>" with the
  // server's user and password from the settings, and for a named server its port, TDS version
  // and login timeout ("Port=1433;TDS_Version=7.4;Connect Timeout=5").
  std::string connectionStringFor(const std::string& catalog) const;
  std::unique_ptr<db::Connection> openCatalog(const std::string& catalog) const;

  void BuildCompanyList();

  db::Connection& connection();  // SharedConnection; throws db::Error when not connected
};

// The one program-wide instance.
ProgramState& program();

// The whole text of config.ini, trimmed; a missing, empty or unreadable file gives "" (the
// embedded engine).
std::string readServerName(const std::filesystem::path& configFile);

// Converts a stored count to the 16-bit integer the program keeps (rounding halves to even).
std::int16_t toInt16(const std::string& text);

}  // namespace state
