#pragma once
// The restore of the contest database from a backup file (the login window). The backup is
// restored as a staged database beside the live one, made ready there (ready-made orders, counts)
// and then put in the live one's place by one rename, so that a failure or a crash at any moment
// leaves either the previous contest or the restored one.
#include <filesystem>
#include <memory>
#include <string>

#include "db/Connection.h"
#include "db/ServerFolders.h"
#include "state/ProgramState.h"

namespace shell {

// The database a restore is prepared in before it takes the place of zaz.
inline constexpr const char* StagedDatabaseName = "zaz_restoring";

// "RESTORE DATABASE <name> FROM DISK='<file>' with replace, Move '沙盘_Data' to
// '<dataPath>/<name>.mdf', Move '沙盘_log' to '<dataPath>/<name>_log.ldf'"
std::string restoreStatement(const std::string& name, const std::filesystem::path& backupFile,
                             const std::filesystem::path& dataPath);
// "ALTER DATABASE <staged> MODIFY NAME = <name>"
std::string swapStatement(const std::string& staged, const std::string& name);

// The same two steps on a SQL Server named in config.ini, where the backup and the files lie on
// the server's machine: the restored files go to the server's data and log folders under names of
// their own (fileStem, see db::uniqueFileStem), so that the next restore does not meet the files
// the renamed database keeps.
// "RESTORE DATABASE <name> FROM DISK=N'<file>' with replace, Move N'沙盘_Data' to
// N'<data folder><fileStem>.mdf', Move N'沙盘_log' to N'<log folder><fileStem>_log.ldf'"
std::string serverRestoreStatement(const std::string& name, const std::string& backupFile,
                                   const db::ServerFolders& folders, const std::string& fileStem);
// Puts the database staged in the place of name on a server, where a rename onto an existing name
// is refused: name (when there is one) is renamed to aside first, then staged to name, then aside
// is dropped. A refusal of either rename (a program still has the database open) leaves both
// databases under their old names; a failing drop leaves aside behind and is not an error.
void swapOnServer(db::Connection& master, const std::string& staged, const std::string& name, const std::string& aside);

// What a restored contest holds once it is ready.
struct RestoredContest {
  int companyCount = 0;
  int yearCount = 0;
  // The ready-made order file that was not found (nothing imported); empty otherwise.
  std::filesystem::path missingOrderFile;
};

// Makes a restored database ready on its own connection. A backup without market orders gets
// the ready-made orders of ContestSize companies for 6 years, and those counts are stored in
// 规则库_重要参数; a backup holding market orders keeps them and its own counts.
RestoredContest prepareRestoredContest(db::Connection& restored, const std::filesystem::path& programFolder);

struct RestoreOutcome {
  bool connectFailed = false;  // the restored database could not be opened: the program ends
  std::string message;         // "数据库连接失败: " and the description when connectFailed
  // The ready-made order file that was not found (nothing imported); empty when it was imported
  // or the backup held orders of its own.
  std::filesystem::path missingOrderFile;
};

// A restore from the login window. Opening it refuses a missing DataPath ("文件不全，…"), closes
// the shared connection and looks the database up on the master catalog.
class DatabaseRestore {
 public:
  explicit DatabaseRestore(state::ProgramState& state);
  ~DatabaseRestore();

  bool databaseExists() const { return exists_; }
  // On a named server the backup to restore is a path on the server's disk: its default backup
  // folder is offered. Throws db::Error.
  std::string serverBackupFolder();

  // Checks that the file is a backup of this system, restores it as the staged database, makes
  // it ready (prepareRestoredContest) and swaps it in for zaz; then opens it once as a login
  // would, sets CompanyCount and YearCount and closes the shared connection again. Throws with
  // the engine's description on any failure before the swap, and then zaz is as it was.
  RestoreOutcome restoreFrom(const std::filesystem::path& backupFile);

 private:
  void dropStaged();

  state::ProgramState& state_;
  std::unique_ptr<db::Connection> master_;
  bool exists_ = false;
};

}  // namespace shell
