/*
 * Builds the file names, paths and SQL text of a contest database backup, and runs it. A base name
 * of version, local time and company count is joined with a description onto either a local folder
 * or a server's own backup folder. backupStatement quotes that location, nationally on a server,
 * into a BACKUP ... WITH INIT statement, and backupDatabase executes it on the given connection.
 */
#include "shell/Backup.h"

#include <system_error>

#include "core/DateText.h"
#include "db/Quote.h"
#include "db/ServerFolders.h"

namespace fs = std::filesystem;

namespace shell {

std::string backupBaseName(std::chrono::system_clock::time_point when, int companyCount) {
  return std::string("沙盘备份_") + state::AppVersion + " " + core::formatLocalTime(when, "%m%d-%H%M") + " " +
         std::to_string(companyCount) + "组";
}

std::string backupLocation(const fs::path& folder, const std::string& description, const std::string& baseName) {
  // Appending "" makes the folder end in a separator, so the description and base name join it as
  // one file name rather than as a path element each.
  return (folder / "").string() + description + baseName;
}

std::string serverBackupFolder(db::Connection& server) { return db::readServerFolders(server).backup; }

std::string serverBackupLocation(const std::string& serverFolder, const std::string& description,
                                 const std::string& baseName) {
  // On a server the location is built with the server folder's own separator, since the path lies
  // on the server's machine.
  return db::serverPath(serverFolder, description + baseName);
}

std::string backupStatement(const std::string& location, bool server) {
  return std::string("Backup DATABASE ") + state::DatabaseName + " TO DISK=" + db::quote(location, server) +
         " WITH INIT;";
}

void backupDatabase(db::Connection& connection, const std::string& location) {
  // The connection decides whether the path is quoted as a national literal.
  connection.execute(backupStatement(location, connection.isServer()));
}

fs::path readyBackupFolder(const state::ProgramState& state) {
  // A folder that cannot be made shows later, as the backup's or the dialog's own failure.
  std::error_code ec;
  // The error-code form never throws, so a folder that cannot be made still returns its path.
  fs::create_directories(state.backupFolder, ec);
  return state.backupFolder;
}

}  // namespace shell
