// Backing up, restoring and removing the contest's database, and the backup status and folder.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <ctime>
#include <fstream>
#include <functional>
#include <optional>

#include "core/GbkText.h"
#include "core/Refusal.h"
#include "shell/Backup.h"
#include "shell/BackupStatus.h"
#include "shell/DatabaseRemoval.h"
#include "shell/DatabaseRestore.h"
#include "shell/ServerCatalog.h"
#include "shell/TeacherAccount.h"
#include "support/CompanyProgram.h"
#include "support/Installation.h"

using namespace shell;
using testing_support::CompanyProgram;
using testing_support::Installation;
namespace fs = std::filesystem;

namespace {

// The local calendar fields are turned into a time point, so backupBaseName can be checked against
// wall-clock month, day, hour and minute.
std::chrono::system_clock::time_point localTime(int year, int month, int day, int hour, int minute) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  // A tm_isdst of -1 lets mktime decide on daylight saving, so the fields mean local time either
  // way.
  tm.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

fs::path readyMadeFile(const fs::path& programFolder) { return programFolder / "orders" / "9年_16组_市场订单.csv"; }

// The ready-made order file of 16 companies: one market order and one forecast row for year 1,
// and one market order for year 7, which a contest of 6 years leaves out.
void writeReadyMadeOrderFile(const fs::path& programFolder) {
  fs::create_directories(programFolder / "orders");
  // The lines are written in GBK, in the encoding the order import reads.
  core::writeGbkLines(readyMadeFile(programFolder),
                      {"*09*16***市场订单*****", "'1LP10101','P1','4','5.3','21','2','','本地','1','','','','','',''",
                       "'7LP10101','P1','3','5','15','2','','本地','7','','','','','',''", "*****竞拍订单*****",
                       "*****市场预测*****", "'1','L','P1','20','5.2'"});
}

// A ready-made file whose second order line has a value too few: the import fails on it.
void writeBrokenReadyMadeOrderFile(const fs::path& programFolder) {
  fs::create_directories(programFolder / "orders");
  core::writeGbkLines(readyMadeFile(programFolder),
                      {"*09*16***市场订单*****", "'1LP10101','P1','4','5.3','21','2','','本地','1','','','','','',''",
                       "'1LP10102','P1','4'"});
}

// Reads zaz with a fresh connection, as a company's program would.
std::string scalar(Installation& in, const std::string& sql) {
  // Each call uses a fresh connection, so it sees what was committed rather than the shared
  // connection's view. An empty result turns into "<no row>", so a missing row compares as a
  // string.
  auto rows = in.db.openNew()->query(sql);
  return rows.empty() ? "<no row>" : rows.text(0, 0);
}

// The staged database is looked up in master. A test passes only if a restore leaves none behind.
bool stagedDatabaseLeft(Installation& in) { return databaseExists(*in.db.openNew("master"), StagedDatabaseName); }

// A backup of a contest of 8 companies and 5 years in year 4; afterwards the live contest moves
// on to year 5, so the year tells the backup's contest from the live one.
fs::path makeBackup(Installation& in, bool takenOrders) {
  auto& c = in.db.connection();
  // These values are stored in the backup: year 4, 8 companies, 5 years.
  c.execute("update 系统参数 set 年度业务点='4';update 规则库_重要参数 set 企业数量='8',经营年度='5'");
  c.execute("delete from 市场订单");
  if (takenOrders)
    c.execute(
        "insert into 市场订单 values('1LP10201','P2','2','7','14','1','','本地','1','U3','1','3','','','');"
        "insert into 市场订单 values('2RP10101','P1','3','5','15','2','','区域','2','','','','','','')");
  fs::path backup = in.state.DataPath.parent_path() / "backups" / "备份";
  fs::create_directories(backup.parent_path());
  // The engine's own statement, through master: the test configuration that runs SQLite behind
  // ODBC has no BACKUP.
  backupDatabase(*in.db.openNew("master"), backup.string());
  // The live contest moves on after the backup, so a restored 4, and the absence of U9, show the
  // backup's contents.
  c.execute("update 系统参数 set 年度业务点='5';update 市场订单 set 选择公司='U9'");
  // The shared connection is released before the restore or removal the callers run next.
  in.db.release();
  return backup;
}

}  // namespace

TEST(Backup, NameLocationAndStatement) {
  // The name puts month and day, then hour and minute, each zero-padded, after the prefix: 7:05 on
  // 4 March gives "0304-0705". The company count comes after them.
  EXPECT_EQ(backupBaseName(localTime(2024, 12, 10, 20, 54), 8), "沙盘备份_V5.16 1210-2054 8组");
  EXPECT_EQ(backupBaseName(localTime(2025, 3, 4, 7, 5), 16), "沙盘备份_V5.16 0304-0705 16组");
  // An empty prefix joins the folder and the name directly; a non-empty prefix is put in front of
  // the name.
  EXPECT_EQ(backupLocation("/p/backups", "", "B"), "/p/backups/B");
  EXPECT_EQ(backupLocation("/p/backups", "期末", "B"), "/p/backups/期末B");
  // A single quote in the path is doubled, and passing true adds the N prefix for a Unicode
  // literal.
  EXPECT_EQ(backupStatement("/p/o'k"), "Backup DATABASE zaz TO DISK='/p/o''k' WITH INIT;");
  EXPECT_EQ(backupStatement("/p/沙盘备份", true), "Backup DATABASE zaz TO DISK=N'/p/沙盘备份' WITH INIT;");
  // On a server: a path on its disk, with the folder's own separator.
  EXPECT_EQ(serverBackupLocation("D:\\备份\\", "期末", "B"), "D:\\备份\\期末B");
  EXPECT_EQ(serverBackupLocation("D:\\备份", "", "B"), "D:\\备份\\B");
  EXPECT_EQ(serverBackupLocation("/var/opt/mssql/backup", "", "B"), "/var/opt/mssql/backup/B");
  EXPECT_EQ(serverBackupLocation("", "期末", "B"), "期末B");
}

TEST(Backup, GoesByDefaultToTheFolderTheBackupStatusCounts) {
  Installation in;
  in.connect();
  // The backup folder does not exist yet, and the status text reports that no backup has been
  // made.
  ASSERT_FALSE(fs::exists(in.state.backupFolder));
  EXPECT_EQ(BackupStatusText(in.state.backupFolder), "未进行数据备份");
  // The prefix has an apostrophe and a space, so the backup statement's quoting is put through a
  // real backup.
  std::string location = backupLocation(readyBackupFolder(in.state), "王's ", "沙盘备份_V5.16 1210-2054 8组");
  EXPECT_EQ(fs::path(location).parent_path(), in.state.backupFolder);
  backupDatabase(in.state.connection(), location);
  EXPECT_TRUE(fs::is_regular_file(location));
  EXPECT_TRUE(BackupStatusText(in.state.backupFolder).starts_with("最后一次备份时间："));
}

TEST(Backup, ASecondBackupToTheSameFileReplacesIt) {
  Installation in;
  in.connect();
  std::string location = backupLocation(readyBackupFolder(in.state), "", "同名");
  // Each round backs up to the same file. The reader then has to see only that round's value, so
  // the second backup replaced the first.
  for (const char* points : {"3", "5"}) {
    in.state.connection().execute(std::string("update 系统参数 set 年度业务点='") + points + "'");
    backupDatabase(in.state.connection(), location);
    CompanyProgram reader(location);
    EXPECT_EQ(reader.scalar("select group_concat(年度业务点) from 系统参数"), points);
  }
}

TEST(Backup, RefusedOntoAMissingFolderOrTheEngineFilesWithTheDatabaseIntact) {
  Installation in;
  in.connect();
  in.state.connection().execute("update 系统参数 set 年度业务点='3'");
  for (const fs::path& target :
       {in.state.DataPath / "missing" / "x", in.state.DataPath / "zaz.mdf", in.state.DataPath / "master.db"}) {
    EXPECT_THROW(backupDatabase(in.state.connection(), target.string()), db::Error) << target;
    EXPECT_EQ(scalar(in, "select 年度业务点 from 系统参数"), "3") << target;
    // After each refusal the live data still reads 3, passes the integrity check and still exists.
    EXPECT_EQ(scalar(in, "PRAGMA integrity_check"), "ok") << target;
    EXPECT_TRUE(databaseExists(in.state)) << target;
  }
}

TEST(Restore, GivesBackWhatTheBackupHolds) {
  struct Case {
    const char* name;
    bool takenOrders;    // the backup holds market orders, one of them taken by U3
    bool readyMadeFile;  // orders/ has the ready-made file of 16 companies
    int companies, years;
    std::string orders;     // market orders after the restore
    std::string takenBy;    // 选择公司 of 1LP10201, or "<no row>"
    bool missingOrderFile;  // the outcome names the ready-made file as missing
  } cases[] = {
      {"no orders: the ready-made ones, 16 companies, 6 years", false, true, 16, 6, "1", "<no row>", false},
      {"no orders and no ready-made file", false, false, 16, 6, "0", "<no row>", true},
      {"orders of a meeting: kept with the backup's counts", true, true, 8, 5, "2", "U3", false},
  };
  for (const auto& c : cases) {
    Installation in;
    if (c.readyMadeFile) writeReadyMadeOrderFile(in.folder());
    fs::path backup = makeBackup(in, c.takenOrders);

    DatabaseRestore restore(in.state);
    EXPECT_TRUE(restore.databaseExists()) << c.name;
    // restoreFrom reports through RestoreOutcome: a connect failure, or the path of a ready-made
    // order file it could not find.
    RestoreOutcome outcome = restore.restoreFrom(backup);
    EXPECT_FALSE(outcome.connectFailed) << c.name << outcome.message;
    EXPECT_EQ(outcome.missingOrderFile.empty(), !c.missingOrderFile) << c.name;
    if (c.missingOrderFile) {
      EXPECT_EQ(outcome.missingOrderFile, readyMadeFile(in.folder())) << c.name;
    }
    // Without taken orders, the ready-made file's counts of 16 companies and 6 years win out. With
    // taken orders, the backup's own 8 and 5 are kept.
    EXPECT_EQ(in.state.CompanyCount, c.companies) << c.name;
    EXPECT_EQ(in.state.YearCount, c.years) << c.name;
    // After a restore the state no longer holds a shared connection.
    EXPECT_FALSE(in.state.SharedConnection) << c.name;
    EXPECT_EQ(scalar(in, "select 年度业务点 from 系统参数"), "4") << c.name;
    EXPECT_EQ(scalar(in, "select 企业数量 from 规则库_重要参数"), std::to_string(c.companies)) << c.name;
    EXPECT_EQ(scalar(in, "select 经营年度 from 规则库_重要参数"), std::to_string(c.years)) << c.name;
    EXPECT_EQ(scalar(in, "select count(*) from 市场订单"), c.orders) << c.name;
    EXPECT_EQ(scalar(in, "select 选择公司 from 市场订单 where 订单号='1LP10201'"), c.takenBy) << c.name;
    // The ready-made order of year 7 is left out because the contest has only 6 years.
    EXPECT_EQ(scalar(in, "select count(*) from 市场订单 where 订单号='7LP10101'"), "0") << c.name;
    EXPECT_FALSE(stagedDatabaseLeft(in)) << c.name;
  }
}

TEST(Restore, FailingAtAnyStepLeavesTheCurrentContest) {
  struct Case {
    const char* name;
    std::function<fs::path(Installation&)> prepare;  // gives the file to restore
  } cases[] = {
      {"no backup file",
       [](Installation& in) {
         fs::path notes = in.state.DataPath.parent_path() / "notes.txt";
         std::ofstream(notes) << "这不是备份文件";
         return notes;
       }},
      {"missing file", [](Installation& in) { return in.state.DataPath.parent_path() / "missing"; }},
      {"the live database's own file", [](Installation& in) { return in.state.DataPath / "zaz.mdf"; }},
      {"a broken ready-made order file",
       [](Installation& in) {
         writeBrokenReadyMadeOrderFile(in.folder());
         return makeBackup(in, false);
       }},
      {"the swap refused while a company's program has the contest open",
       [](Installation& in) { return makeBackup(in, true); }},
  };
  for (const auto& c : cases) {
    Installation in;
    // Orders marked U9 and year 5 are set around prepare, so after a failed restore the live
    // contest should still show them.
    in.db.connection().execute("update 市场订单 set 选择公司='U9'");
    fs::path file = c.prepare(in);
    in.db.connection().execute("update 系统参数 set 年度业务点='5'");
    std::string ordersBefore = scalar(in, "select count(*) from 市场订单 where 选择公司='U9'");
    in.db.release();
    std::optional<CompanyProgram> company;
    // Only the last case holds the live data file open through a company's program, which makes
    // the final swap step fail.
    if (std::string(c.name).starts_with("the swap refused")) company.emplace(in.state.DataPath / "zaz.mdf");
    DatabaseRestore restore(in.state);
    EXPECT_ANY_THROW(restore.restoreFrom(file)) << c.name;
    // The company's connection is closed before the checks, so they read the contest as it was
    // left.
    company.reset();
    EXPECT_TRUE(databaseExists(in.state)) << c.name;
    EXPECT_EQ(scalar(in, "select 年度业务点 from 系统参数"), "5") << c.name;
    EXPECT_EQ(scalar(in, "select count(*) from 市场订单 where 选择公司='U9'"), ordersBefore) << c.name;
    EXPECT_EQ(scalar(in, "PRAGMA integrity_check"), "ok") << c.name;
    EXPECT_FALSE(stagedDatabaseLeft(in)) << c.name;
  }
}

TEST(Restore, AStagedDatabaseLeftByACrashIsReplaced) {
  Installation in;
  fs::path backup = makeBackup(in, true);
  // The backup is restored straight into the staged name, leaving the database a crash midway
  // would leave.
  in.db.openNew("master")->execute(restoreStatement(StagedDatabaseName, backup, in.state.DataPath));
  ASSERT_TRUE(stagedDatabaseLeft(in));
  in.db.connection().execute("update 系统参数 set 年度业务点='6'");
  fs::path second = backup.parent_path() / "第二";
  backupDatabase(*in.db.openNew("master"), second.string());
  in.db.release();

  DatabaseRestore restore(in.state);
  // The restore has to replace the leftover staged database and then swap in the second backup,
  // which holds year 6.
  restore.restoreFrom(second);
  EXPECT_EQ(scalar(in, "select 年度业务点 from 系统参数"), "6");
  EXPECT_FALSE(stagedDatabaseLeft(in));
}

TEST(Restore, WithoutADatabaseNothingIsAsked) {
  Installation in;
  writeReadyMadeOrderFile(in.folder());
  fs::path backup = makeBackup(in, false);
  // The live database is removed, so the restore starts with nothing to replace.
  removeDatabase(in.state);

  DatabaseRestore restore(in.state);
  EXPECT_FALSE(restore.databaseExists());
  // restoreFrom still succeeds with no live database and creates it from the backup.
  restore.restoreFrom(backup);
  EXPECT_TRUE(databaseExists(in.state));
  EXPECT_EQ(scalar(in, "select 年度业务点 from 系统参数"), "4");
}

TEST(Restore, StatementsNameTheLogicalFilesAndTheStagedFiles) {
  // The backup's logical files are moved to files named after the staged database in the data
  // folder. Quotes in the backup path are doubled.
  EXPECT_EQ(restoreStatement("zaz_restoring", "/b/o'k", "/p/Data"),
            "RESTORE DATABASE zaz_restoring FROM DISK='/b/o''k' with replace, Move '沙盘_Data' to "
            "'/p/Data/zaz_restoring.mdf', Move '沙盘_log' to '/p/Data/zaz_restoring_log.ldf'");
  // The swap renames the staged database to the live name.
  EXPECT_EQ(swapStatement("zaz_restoring", "zaz"), "ALTER DATABASE zaz_restoring MODIFY NAME = zaz");
}

TEST(Restore, RefusedWithoutTheDataFolder) {
  Installation in;
  in.state.DataPath = in.folder() / "NoData";
  try {
    // The constructor itself refuses when the data folder is missing, before any restore is
    // attempted.
    DatabaseRestore restore(in.state);
    FAIL() << "restore opened without a data folder";
  } catch (const core::Refusal& e) {
    EXPECT_STREQ(e.what(), "文件不全，请将执行文件拷贝到安装目录下！");
  }
}

TEST(Remove, DropsTheDatabaseOnceAndThenHasNothingToRemove) {
  Installation in;
  in.db.release();
  EXPECT_TRUE(databaseExists(in.state));
  removeDatabase(in.state);
  EXPECT_FALSE(databaseExists(in.state));
  // A second removal finds nothing and throws db::Error.
  EXPECT_THROW(removeDatabase(in.state), db::Error);
}

TEST(Remove, RefusedWhileACompanysProgramHasTheContestOpen) {
  Installation in;
  in.db.connection().execute("update 系统参数 set 年度业务点='3'");
  in.db.release();
  {
    // While this company's program holds the data file open, removal fails. The data still reads 3
    // and passes the integrity check afterwards.
    CompanyProgram company(in.state.DataPath / "zaz.mdf");
    EXPECT_THROW(removeDatabase(in.state), db::Error);
  }
  EXPECT_TRUE(databaseExists(in.state));
  EXPECT_EQ(scalar(in, "select 年度业务点 from 系统参数"), "3");
  EXPECT_EQ(scalar(in, "PRAGMA integrity_check"), "ok");
}

TEST(Remove, BackupFolderIsCreatedWhenMissing) {
  Installation in;
  EXPECT_FALSE(fs::exists(in.state.backupFolder));
  // readyBackupFolder creates the missing folder and returns the state's backupFolder.
  EXPECT_EQ(readyBackupFolder(in.state), in.state.backupFolder);
  EXPECT_TRUE(fs::is_directory(in.state.backupFolder));
}
