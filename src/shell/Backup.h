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
// The server's default backup folder, a path on the server's own disk ("" when the server does
// not say). Throws db::Error.
std::string serverBackupFolder(db::Connection& server);
// The same location on a named server: the file in its backup folder, with the folder's own
// separator (D:\备份\ or /var/opt/mssql/backup/).
std::string serverBackupLocation(const std::string& serverFolder, const std::string& description,
                                 const std::string& baseName);
// "Backup DATABASE zaz TO DISK='<location>' WITH INIT;": a backup to an existing file replaces
// it, on a server as on the embedded engine; on a server the path is written N'<location>'.
std::string backupStatement(const std::string& location, bool server = false);
// Runs the backup; throws db::Error with the engine's description.
void backupDatabase(db::Connection& connection, const std::string& location);

// The fixed backup folder whose newest file the backup status shows, created when it is missing:
// where new backups go by default and where the restore dialog opens.
std::filesystem::path readyBackupFolder(const state::ProgramState& state);

}  // namespace shell
