#pragma once
// Keeping the contest database safe: backup, restore, removal, and the teacher's password.
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/Refusal.h"
#include "db/Connection.h"
#include "state/ProgramState.h"

namespace shell {

using Refusal = core::Refusal;

// ---- Backup

// "沙盘备份_" + AppVersion + " " + MMdd-HHmm of the time + " " + the company count + "组".
std::string backupBaseName(std::chrono::system_clock::time_point when, int companyCount);
// The proposed backup file: DataPath, then the description, then the base name.
std::string backupLocation(const std::filesystem::path& dataPath, const std::string& description,
                           const std::string& baseName);
// "Backup DATABASE zaz TO DISK='<location>';"
std::string backupStatement(const std::string& location);
// Runs the backup; throws db::Error with the engine's description.
void backupDatabase(db::Connection& connection, const std::string& location);

// ---- Restore

// The server's restore batch for a backup file, the files placed at DataPath zaz.mdf and
// zaz_log.ldf.
std::string restoreBatch(const std::filesystem::path& backupFile, const std::filesystem::path& dataPath);

struct RestoreOutcome {
  bool connectFailed = false;  // the restored database could not be opened: the program ends
  std::string message;         // "数据库连接失败: " and the description when connectFailed
  // The ready-made order file that was not found (nothing imported); empty when it was imported.
  std::filesystem::path missingOrderFile;
};

// A restore from the login window. Opening it refuses a missing DataPath ("文件不全，…"), closes
// the shared connection and looks the database up on the master catalog.
class DatabaseRestore {
 public:
  explicit DatabaseRestore(state::ProgramState& state);
  ~DatabaseRestore();

  bool databaseExists() const { return exists_; }

  // Checks that the file is a backup of this system before anything is dropped, replaces the
  // database with it, opens it, sets CompanyCount to state::ContestSize and YearCount to 6, imports the
  // ready-made order file of that size with its forecast, stores the two counts in
  // 规则库_重要参数 and closes the shared connection again. Throws on any other failure; a
  // refused file leaves the previous database as it was.
  RestoreOutcome restoreFrom(const std::filesystem::path& backupFile);

 private:
  state::ProgramState& state_;
  std::unique_ptr<db::Connection> master_;
  bool exists_ = false;
};

// ---- Removal

// Whether the server has the database zaz (through a private connection to master).
bool databaseExists(const state::ProgramState& state);
// "DROP DATABASE zaz "; throws db::Error with the engine's description.
void removeDatabase(const state::ProgramState& state);

// The fixed backup folder, created when it is missing.
std::filesystem::path readyBackupFolder(const state::ProgramState& state);

// ---- Password

struct PasswordChangeOutcome {
  enum Kind { WrongOldPassword, EmptyNewPassword, RepetitionDiffers, Changed };
  Kind kind = WrongOldPassword;
  std::string message;
  bool clearBoxes = false;  // empty all three boxes
};

// Checks the old password against the teacher's stored one and stores the hash of the new one.
// Throws db::Error when the teacher's row is missing or a statement fails.
PasswordChangeOutcome changePassword(db::Connection& connection, const std::string& oldPassword,
                                     const std::string& newPassword, const std::string& repetition);

}  // namespace shell
