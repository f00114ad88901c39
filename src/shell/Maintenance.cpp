/*
 * Builds the server statements that back up and restore the contest database, runs a restore,
 * looks the database up and drops it through master, and changes the teacher's password.
 * DatabaseRestore opens its own master connection and closes the program's shared connection while
 * it does so. restoreFrom checks the backup's logical files before dropping anything. Once the
 * restore has run, it reconnects, resets the company and year counts, imports the ready-made
 * orders and closes the shared connection again.
 */
#include "shell/Maintenance.h"

#include <system_error>

#include "core/DateText.h"
#include "db/Quote.h"
#include "orders/OrderFile.h"
#include "shell/Login.h"
#include "shell/PasswordHash.h"

namespace fs = std::filesystem;

namespace shell {

namespace {

// The data folder as the server's statements name it: with its closing separator.
std::string folderText(const fs::path& folder) { return (folder / "").string(); }

// The logical file names that a backup of this system must contain; the restore checks for both
// and moves each to a fixed file under DataPath.
const char* const kDataLogicalName = "沙盘_Data";
const char* const kLogLogicalName = "沙盘_log";

}  // namespace

// Example: for 14:05 on the 3rd of March with 6 companies, the time part is 0303-1405 and the name
// ends with " 6组".
std::string backupBaseName(std::chrono::system_clock::time_point when, int companyCount) {
  return std::string("沙盘备份_") + state::AppVersion + " " + core::formatLocalTime(when, "%m%d-%H%M") + " " +
         std::to_string(companyCount) + "组";
}

std::string backupLocation(const fs::path& dataPath, const std::string& description, const std::string& baseName) {
  // folderText supplies the closing separator, so the description and the base name are appended
  // directly: a DataPath of /d gives /d/ + description + baseName.
  return folderText(dataPath) + description + baseName;
}

std::string backupStatement(const std::string& location) {
  // Only the location is escaped for the quoted literal; the database name is inserted as it
  // stands.
  return std::string("Backup DATABASE ") + state::DatabaseName + " TO DISK='" + db::escape(location) + "';";
}

void backupDatabase(db::Connection& connection, const std::string& location) {
  connection.execute(backupStatement(location));
}

std::string restoreBatch(const fs::path& backupFile, const fs::path& dataPath) {
  std::string file = db::escape(backupFile.string());
  std::string folder = db::escape(folderText(dataPath));
  // One batch reads the file list again, then replaces the database and moves both logical files
  // to zaz.mdf and zaz_log.ldf in the data folder.
  return "RESTORE FILELISTONLY from disk='" + file + "' " + "restore DATABASE " + state::DatabaseName + " FROM DISK='" + file +
         "' with replace," + "Move '" + kDataLogicalName + "' to '" + folder + "zaz.mdf', " + "Move '" +
         kLogLogicalName + "' to '" + folder + "zaz_log.ldf'";
}

DatabaseRestore::DatabaseRestore(state::ProgramState& state) : state_(state) {
  // The refusal comes before anything is closed, so a missing folder leaves the shared connection
  // open.
  if (!fs::is_directory(state.DataPath)) throw Refusal("文件不全，请将执行文件拷贝到安装目录下！");
  // The shared connection to the contest database is closed first, because a database in use
  // cannot be dropped or replaced.
  state.SharedConnection.reset();
  master_ = state.openCatalog("master");
  // exists_ records whether sysdatabases lists the name at construction; restoreFrom keeps it
  // current.
  exists_ = !master_->query(std::string("select * from sysdatabases where name=") + db::quote(state::DatabaseName)).empty();
}

DatabaseRestore::~DatabaseRestore() = default;

RestoreOutcome DatabaseRestore::restoreFrom(const fs::path& backupFile) {
  // The file is checked first, so a file that is no backup of this system costs nothing.
  db::Recordset files = master_->query("RESTORE FILELISTONLY from disk='" + db::escape(backupFile.string()) + "'");
  // Both logical names must appear in some row; the order of the rows does not matter.
  bool hasData = false, hasLog = false;
  for (size_t row = 0; row < files.rowCount(); ++row) {
    std::string logical = files.text(row, "LogicalName");
    hasData = hasData || logical == kDataLogicalName;
    hasLog = hasLog || logical == kLogLogicalName;
  }
  if (!hasData || !hasLog) throw db::Error("备份文件中没有逻辑文件 沙盘_Data 和 沙盘_log");

  // The database is dropped only when it exists, so a missing database does not fail the restore;
  // exists_ is cleared at once so that it still matches the server if the restore batch then
  // throws.
  if (exists_) {
    master_->execute(std::string("DROP DATABASE ") + state::DatabaseName);
    exists_ = false;
  }
  master_->execute(restoreBatch(backupFile, state_.DataPath));
  exists_ = true;
  // After the restore the master connection is no longer needed, and it is released before the
  // program connects to the restored database.
  master_.reset();

  RestoreOutcome outcome;
  state_.ConnectionString = state_.connectionStringFor(state::DatabaseName);
  try {
    ConnectDatabase(state_);
  } catch (const std::exception& e) {
    state_.SharedConnection.reset();
    outcome.connectFailed = true;
    outcome.message = std::string("数据库连接失败: ") + e.what();
    return outcome;
  }
  try {
    // The restored database gets the fixed contest size and six years, whatever it held before;
    // the company list is rebuilt from these counts before the order file of that size is looked
    // up.
    state_.CompanyCount = state::ContestSize;
    state_.YearCount = 6;
    state_.BuildCompanyList();
    fs::path orderFile = state_.programFolder / "orders" / orders::readyMadeOrderFileName(state_.CompanyCount);
    // A missing order file is not an error: it is reported in the outcome, and the counts are
    // still stored.
    if (fs::is_regular_file(orderFile))
      orders::importOrderFile(state_.connection(), orderFile, state_.YearCount, true);
    else
      outcome.missingOrderFile = orderFile;
    state_.connection().execute(
        "update 规则库_重要参数 set 企业数量=" + db::quote(std::to_string(state_.CompanyCount)) +
        ",经营年度=" + db::quote(std::to_string(state_.YearCount)));
  } catch (...) {
    // Whatever fails after connecting, the shared connection is closed before the exception
    // travels on, just as on success.
    state_.SharedConnection.reset();
    throw;
  }
  state_.SharedConnection.reset();
  return outcome;
}

bool databaseExists(const state::ProgramState& state) {
  auto master = state.openCatalog("master");
  return !master->query("select * from sysdatabases where name='zaz'").empty();
}

void removeDatabase(const state::ProgramState& state) { state.openCatalog("master")->execute("DROP DATABASE zaz "); }

fs::path readyBackupFolder(const state::ProgramState& state) {
  std::error_code ec;
  // An error creating the folder is ignored; the path is returned either way.
  fs::create_directories(state.backupFolder, ec);
  return state.backupFolder;
}

PasswordChangeOutcome changePassword(db::Connection& connection, const std::string& oldPassword,
                                     const std::string& newPassword, const std::string& repetition) {
  db::Recordset teacher = connection.query("select 密码 from 公司信息 where 公司编号='S1'");
  if (teacher.empty()) throw db::Error("公司信息中没有教师（S1）的记录");
  // The checks run in order: old password, then empty new one, then repetition. A wrong old
  // password is therefore reported even when the new entries are also wrong; only the first and
  // third outcomes clear the boxes.
  if (!passwordMatches(teacher.text(0, 0), oldPassword))
    return {PasswordChangeOutcome::WrongOldPassword, "旧密码错误，请重新输入", true};
  if (newPassword.empty()) return {PasswordChangeOutcome::EmptyNewPassword, "新密码不能为空", false};
  if (repetition != newPassword)
    return {PasswordChangeOutcome::RepetitionDiffers, "新密码两次输入不同，请重新输入", true};
  // Only the hash is stored, and passwordMatches recognises it at the next check.
  connection.execute("update 公司信息 set 密码=" + db::quote(hashPassword(newPassword)) + " where 公司编号='S1'");
  return {PasswordChangeOutcome::Changed, "新密码设定成功，请牢记", false};
}

}  // namespace shell
