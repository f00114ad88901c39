#pragma once
// The restore of the contest database from a backup file (the login window). The backup is
// restored as a staged database beside the live one, made ready there (ready-made orders, counts)
// and then put in the live one's place by one rename, so that a failure or a crash at any moment
// leaves either the previous contest or the restored one.
#include <filesystem>
#include <memory>
#include <string>

#include "db/Connection.h"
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

// The same two steps on a SQL Server named in config.ini, where the files lie on the server's
// machine: the restored files go to the server's default data and log folders, and since the
// server refuses to rename onto an existing name, the swap drops <name> first.
std::string serverRestoreStatement(const std::string& name, const std::filesystem::path& backupFile);
// "IF DB_ID(N'<name>') IS NOT NULL DROP DATABASE <name>; ALTER DATABASE <staged> MODIFY NAME = <name>"
std::string serverSwapStatement(const std::string& staged, const std::string& name);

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
