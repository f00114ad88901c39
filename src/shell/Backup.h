#pragma once
// The backup of the contest database to a file (the backup window).
#include <chrono>
#include <filesystem>
#include <string>

#include "db/Connection.h"
#include "state/ProgramState.h"

namespace shell {

// "沙盘备份_" + AppVersion + " " + MMdd-HHmm of the time + " " + the company count + "组".
std::string backupBaseName(std::chrono::system_clock::time_point when, int companyCount);
// The proposed backup file: the folder, then the description, then the base name.
std::string backupLocation(const std::filesystem::path& folder, const std::string& description,
                           const std::string& baseName);
// "Backup DATABASE zaz TO DISK='<location>';", on a server with the path as N'<location>'.
std::string backupStatement(const std::string& location, bool server = false);
// Runs the backup; throws db::Error with the engine's description.
void backupDatabase(db::Connection& connection, const std::string& location);

// The fixed backup folder whose newest file the backup status shows, created when it is missing:
// where new backups go by default and where the restore dialog opens.
std::filesystem::path readyBackupFolder(const state::ProgramState& state);

}  // namespace shell
