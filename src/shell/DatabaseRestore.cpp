/*
 * Restores a backup file as a staged database, prepares it, and renames it into the contest's
 * place. restoreFrom checks the backup's logical files and drops any stale staged copy. It then
 * restores the staged copy with the local or server statement and opens it for
 * prepareRestoredContest. It swaps the copy in by one rename locally, or through swapOnServer on a
 * server. Finally it reconnects once as a login would to load counts into the program state.
 */
#include "shell/DatabaseRestore.h"

#include <chrono>

#include "core/Numeric.h"
#include "core/Refusal.h"
#include "db/EmbeddedServer.h"
#include "db/Quote.h"
#include "orders/ReadyMadeOrders.h"
#include "shell/Backup.h"
#include "shell/Login.h"
#include "shell/ServerCatalog.h"

namespace fs = std::filesystem;

namespace shell {

namespace {

// The year count given to a backup that holds no market orders.
const int kStandardYears = 6;

std::string stagedConnectionString(const state::ProgramState& state) {
  return state.connectionStringFor(StagedDatabaseName);
}

}  // namespace

std::string restoreStatement(const std::string& name, const fs::path& backupFile, const fs::path& dataPath) {
  std::string folder = (dataPath / "").string();
  // The logical data and log files are moved to <name>.mdf and <name>_log.ldf in the data folder,
  // so a staged restore of "zaz_restoring" writes zaz_restoring.mdf beside the live files.
  return "RESTORE DATABASE " + name + " FROM DISK=" + db::quote(backupFile.string()) + " with replace, Move " +
         db::quote(db::embedded::kLogicalData) + " to " + db::quote(folder + name + ".mdf") + ", Move " +
         db::quote(db::embedded::kLogicalLog) + " to " + db::quote(folder + name + "_log.ldf");
}

std::string swapStatement(const std::string& staged, const std::string& name) {
  return "ALTER DATABASE " + staged + " MODIFY NAME = " + name;
}

std::string serverRestoreStatement(const std::string& name, const std::string& backupFile,
                                   const db::ServerFolders& folders, const std::string& fileStem) {
  // N'' literals keep non-ASCII logical names and paths intact on a server; fileStem gives the
  // files names that no other database's files hold.
  return "RESTORE DATABASE " + name + " FROM DISK=N" + db::quote(backupFile) + " with replace, Move N" +
         db::quote(db::embedded::kLogicalData) + " to N" + db::quote(db::serverPath(folders.data, fileStem + ".mdf")) +
         ", Move N" + db::quote(db::embedded::kLogicalLog) + " to N" +
         db::quote(db::serverPath(folders.log, fileStem + "_log.ldf"));
}

void swapOnServer(db::Connection& master, const std::string& staged, const std::string& name,
                  const std::string& aside) {
  // A server refuses a rename onto an existing name, so the current database is moved aside first.
  bool hadName = databaseExists(master, name);
  if (hadName) master.execute(swapStatement(name, aside));
  try {
    master.execute(swapStatement(staged, name));
  } catch (...) {
    // The aside database gets its name back before the rethrow. A failure of that rename is
    // swallowed so the original error is the one reported.
    if (hadName) {
      try {
        master.execute(swapStatement(aside, name));
      } catch (...) {
      }
    }
    throw;
  }
  // Without a previous database there is nothing aside to drop.
  if (!hadName) return;
  try {
    master.execute("DROP DATABASE " + aside);
  } catch (const db::Error&) {
    // The contest is in place; the old one stays under its other name until someone drops it.
  }
}

RestoredContest prepareRestoredContest(db::Connection& restored, const fs::path& programFolder) {
  RestoredContest contest;
  // A backup with taken orders keeps its own company and year counts from 规则库_重要参数.
  if (restored.query("select count(*) from 市场订单").number(0, 0) > 0) {
    // Taken orders and the contest's size belong together: both stay as the backup has them.
    auto parameters = restored.query("select 企业数量,经营年度 from 规则库_重要参数");
    if (parameters.empty()) throw db::Error("数据库中没有系统参数（规则库_重要参数为空）");
    contest.companyCount = state::toInt16(parameters.text(0, 0));
    contest.yearCount = static_cast<int>(core::readNumber(parameters.text(0, 1)));
    return contest;
  }
  // Otherwise the contest gets the standard size, and the stored parameters are overwritten below.
  contest.companyCount = state::ContestSize;
  contest.yearCount = kStandardYears;
  fs::path orderFile = orders::readyMadeOrderFile(programFolder, contest.companyCount);
  // Orders are imported only when the ready-made file exists; otherwise its path is reported and
  // the counts are still stored.
  if (fs::is_regular_file(orderFile))
    orders::importReadyMadeOrders(restored, programFolder, contest.companyCount, contest.yearCount);
  else
    contest.missingOrderFile = orderFile;
  restored.execute("update 规则库_重要参数 set 企业数量=" + db::quote(std::to_string(contest.companyCount)) +
                   ",经营年度=" + db::quote(std::to_string(contest.yearCount)));
  return contest;
}

DatabaseRestore::DatabaseRestore(state::ProgramState& state) : state_(state) {
  // Refused before the shared connection is touched, so a failed opening leaves the program as it
  // was.
  if (!fs::is_directory(state.DataPath)) throw core::Refusal("文件不全，请将执行文件拷贝到安装目录下！");
  // The shared connection to the contest is closed so it does not hold the database open while it
  // is replaced.
  state.SharedConnection.reset();
  master_ = state.openCatalog("master");
  exists_ = shell::databaseExists(*master_, state::DatabaseName);
}

DatabaseRestore::~DatabaseRestore() = default;

void DatabaseRestore::dropStaged() {
  if (shell::databaseExists(*master_, StagedDatabaseName))
    master_->execute(std::string("DROP DATABASE ") + StagedDatabaseName);
}

std::string DatabaseRestore::serverBackupFolder() { return shell::serverBackupFolder(*master_); }

RestoreOutcome DatabaseRestore::restoreFrom(const fs::path& backupFile) {
  // The file is checked first, so a file that is no backup of this system costs nothing.
  db::Recordset files =
      master_->query("RESTORE FILELISTONLY from disk=" + db::quote(backupFile.string(), master_->isServer()));
  bool hasData = false, hasLog = false;
  // A backup counts as one of this system only if both logical names appear among its files.
  for (size_t row = 0; row < files.rowCount(); ++row) {
    std::string logical = files.text(row, "LogicalName");
    hasData = hasData || logical == db::embedded::kLogicalData;
    hasLog = hasLog || logical == db::embedded::kLogicalLog;
  }
  if (!hasData || !hasLog)
    throw db::Error(std::string("备份文件中没有逻辑文件 ") + db::embedded::kLogicalData + " 和 " +
                    db::embedded::kLogicalLog);

  // A staged database left by an interrupted restore is never the contest: it goes first.
  dropStaged();
  // A named server in the state selects the server statements.
  bool onServer = !state_.ServerName.empty();
  // One timestamp serves both unique stems of this restore.
  auto now = std::chrono::system_clock::now();
  master_->execute(onServer ? serverRestoreStatement(StagedDatabaseName, backupFile.string(),
                                                     db::readServerFolders(*master_),
                                                     db::uniqueFileStem(state::DatabaseName, now))
                            : restoreStatement(StagedDatabaseName, backupFile, state_.DataPath));
  RestoredContest contest;
  try {
    auto staged = db::open(stagedConnectionString(state_), state_.DataPath);
    contest = prepareRestoredContest(*staged, state_.programFolder);
    // The staged connection is closed before the rename, which would be refused while it is open.
    staged.reset();
    if (onServer)
      swapOnServer(*master_, StagedDatabaseName, state::DatabaseName, db::uniqueFileStem("zaz_replaced", now));
    else
      master_->execute(swapStatement(StagedDatabaseName, state::DatabaseName));
  } catch (...) {
    try {
      // A staged database is dropped only while zaz is there: it may be all that is left.
      if (!onServer || shell::databaseExists(*master_, state::DatabaseName)) dropStaged();
    } catch (...) {
    }
    throw;
  }
  // From here the restored contest is live, so a connection failure below is reported rather than
  // thrown.
  exists_ = true;
  master_.reset();

  RestoreOutcome outcome;
  outcome.missingOrderFile = contest.missingOrderFile;
  state_.CompanyCount = static_cast<std::int16_t>(contest.companyCount);
  state_.YearCount = contest.yearCount;
  state_.ConnectionString = state_.connectionStringFor(state::DatabaseName);
  try {
    ConnectDatabase(state_);
  } catch (const std::exception& e) {
    outcome.connectFailed = true;
    outcome.message = std::string("数据库连接失败: ") + e.what();
  }
  // The connection opened only to check the restored contest is closed again.
  state_.SharedConnection.reset();
  return outcome;
}

}  // namespace shell
