/*
 * Tests the maintenance functions on a fresh installation. They cover backup name, location and
 * statement, backup to disk, restore from a backup with the ready-made orders loaded afterwards,
 * database removal, the backup folder, and the teacher's password change. Restore results are read
 * through new connections by scalar, so a shared connection kept by the code cannot stand in for
 * the restored database.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>

#include "Installation.h"
#include "core/GbkText.h"
#include "shell/Maintenance.h"
#include "shell/PasswordHash.h"

using namespace shell;
using shell_tests::Installation;
namespace fs = std::filesystem;

namespace {

// Builds a time point from local calendar fields. tm_isdst of -1 lets mktime decide daylight
// saving, so the digits in the backup name match the fields given.
std::chrono::system_clock::time_point localTime(int year, int month, int day, int hour, int minute) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

// The ready-made order file of 16 companies: one market order and one forecast row for year 1,
// and one market order for year 7, which a contest of 6 years leaves out.
void writeReadyMadeOrderFile(const fs::path& programFolder) {
  // The file, named for 9 years and 16 companies, is written through core::writeGbkLines. Star
  // lines mark its sections for market orders, auction orders and forecasts.
  fs::create_directories(programFolder / "orders");
  core::writeGbkLines(programFolder / "orders" / "9年_16组_市场订单.csv",
                      {"*09*16***市场订单*****", "'1LP10101','P1','4','5.3','21','2','','本地','1','','','','','',''",
                       "'7LP10101','P1','3','5','15','2','','本地','7','','','','','',''", "*****竞拍订单*****",
                       "*****市场预测*****", "'1','L','P1','20','5.2'"});
}

std::string scalar(Installation& in, const std::string& sql) {
  auto rows = in.db.openNew()->query(sql);
  // An empty result gives "<no row>" so that a failed comparison shows it, instead of reading row
  // 0 of nothing.
  return rows.empty() ? "<no row>" : rows.text(0, 0);
}

}  // namespace

TEST(Backup, NameLocationAndStatement) {
  // Month, day, hour and minute become MMDD-HHMM with leading zeros: 10 December 20:54 gives
  // 1210-2054, and 4 March 7:05 gives 0304-0705. The company count is added as "8组".
  EXPECT_EQ(backupBaseName(localTime(2024, 12, 10, 20, 54), 8), "沙盘备份_V5.16 1210-2054 8组");
  EXPECT_EQ(backupBaseName(localTime(2025, 3, 4, 7, 5), 16), "沙盘备份_V5.16 0304-0705 16组");
  // An empty description puts the base name straight into the folder; otherwise the description is
  // prefixed without a separator.
  EXPECT_EQ(backupLocation("/p/Data", "", "B"), "/p/Data/B");
  EXPECT_EQ(backupLocation("/p/Data", "期末", "B"), "/p/Data/期末B");
  // A single quote in the path is doubled, so the statement stays one string literal.
  EXPECT_EQ(backupStatement("/p/o'k"), "Backup DATABASE zaz TO DISK='/p/o''k';");
}

TEST(Backup, WritesTheFileNamedInTheStatement) {
  Installation in;
  in.connect();
  // The description carries a quote and a blank into the file name, which the statement has to
  // survive.
  std::string location = backupLocation(in.state.DataPath, "王's ", "沙盘备份_V5.16 1210-2054 8组");
  backupDatabase(in.state.connection(), location);
  EXPECT_TRUE(fs::is_regular_file(location));
  // A folder that does not exist makes the engine fail, and the failure is thrown as db::Error.
  EXPECT_THROW(backupDatabase(in.state.connection(), (in.state.DataPath / "missing" / "x").string()), db::Error);
}

TEST(Restore, GoodBackupReplacesTheDatabaseAndLoadsTheReadyMadeOrders) {
  Installation in;
  writeReadyMadeOrderFile(in.folder());
  // The backup is taken at year 4 with 8 companies and 5 years. The restore nevertheless ends with
  // ContestSize companies and 6 years, and the year-7 order is left out of the ready-made file.
  in.db.connection().execute("update 系统参数 set 年度业务点='4';update 规则库_重要参数 set 企业数量='8',经营年度='5'");
  fs::path backup = in.state.DataPath / "备份";
  in.db.connection().execute(backupStatement(backup.string()));
  in.db.connection().execute("update 系统参数 set 年度业务点='5'");

  DatabaseRestore restore(in.state);
  EXPECT_TRUE(restore.databaseExists());
  RestoreOutcome outcome = restore.restoreFrom(backup);
  EXPECT_FALSE(outcome.connectFailed);
  EXPECT_TRUE(outcome.missingOrderFile.empty());
  EXPECT_EQ(in.state.CompanyCount, state::ContestSize);
  EXPECT_EQ(in.state.YearCount, 6);
  // The restore leaves no shared connection behind.
  EXPECT_FALSE(in.state.SharedConnection);
  EXPECT_EQ(scalar(in, "select 年度业务点 from 系统参数"), "4");
  EXPECT_EQ(scalar(in, "select 企业数量 from 规则库_重要参数"), "16");
  EXPECT_EQ(scalar(in, "select 经营年度 from 规则库_重要参数"), "6");
  EXPECT_EQ(scalar(in, "select count(*) from 市场订单"), "1");
  EXPECT_EQ(scalar(in, "select 订单号 from 市场订单"), "1LP10101");
  EXPECT_EQ(scalar(in, "select count(*) from 市场预测"), "1");
  EXPECT_TRUE(fs::exists(in.state.DataPath / "zaz.mdf"));
}

TEST(Restore, WithoutADatabaseNothingIsDroppedAndAMissingOrderFileIsReported) {
  Installation in;
  fs::path backup = in.state.DataPath / "备份";
  in.db.connection().execute(backupStatement(backup.string()));
  // The database is removed before restoring, so the restore must not try to drop anything. No
  // order file is written here, so its expected path is reported as missing.
  removeDatabase(in.state);

  DatabaseRestore restore(in.state);
  EXPECT_FALSE(restore.databaseExists());
  RestoreOutcome outcome = restore.restoreFrom(backup);
  EXPECT_EQ(outcome.missingOrderFile, in.folder() / "orders" / "9年_16组_市场订单.csv");
  EXPECT_TRUE(databaseExists(in.state));
  EXPECT_EQ(scalar(in, "select 企业数量 from 规则库_重要参数"), "16");
}

TEST(Restore, FileThatIsNoBackupLeavesTheCurrentDatabase) {
  Installation in;
  writeReadyMadeOrderFile(in.folder());
  in.db.connection().execute("update 系统参数 set 年度业务点='5'");
  fs::path notABackup = in.state.DataPath / "notes.txt";
  std::ofstream(notABackup) << "这不是备份文件";
  // Both a file that is no backup and a path that does not exist must throw and leave the database
  // at year 5.
  for (const fs::path& bad : {notABackup, in.state.DataPath / "missing"}) {
    DatabaseRestore restore(in.state);
    EXPECT_THROW(restore.restoreFrom(bad), db::Error) << bad;
    EXPECT_TRUE(databaseExists(in.state)) << bad;
    EXPECT_EQ(scalar(in, "select 年度业务点 from 系统参数"), "5") << bad;
  }
}

TEST(Restore, RefusedWithoutTheDataFolder) {
  Installation in;
  // The constructor itself refuses when the data folder is absent, so the object never comes into
  // being.
  in.state.DataPath = in.folder() / "NoData";
  try {
    DatabaseRestore restore(in.state);
    FAIL() << "restore opened without a data folder";
  } catch (const Refusal& e) {
    EXPECT_STREQ(e.what(), "文件不全，请将执行文件拷贝到安装目录下！");
  }
}

TEST(Remove, DropsTheDatabaseOnceAndThenHasNothingToRemove) {
  Installation in;
  EXPECT_TRUE(databaseExists(in.state));
  removeDatabase(in.state);
  EXPECT_FALSE(databaseExists(in.state));
  // A second removal finds no database and throws db::Error.
  EXPECT_THROW(removeDatabase(in.state), db::Error);
}

TEST(Remove, BackupFolderIsCreatedWhenMissing) {
  Installation in;
  EXPECT_FALSE(fs::exists(in.state.backupFolder));
  // readyBackupFolder creates the folder when it is absent and returns its path.
  EXPECT_EQ(readyBackupFolder(in.state), in.state.backupFolder);
  EXPECT_TRUE(fs::is_directory(in.state.backupFolder));
}

TEST(PasswordChange, EveryMessage) {
  struct Case {
    std::string oldPassword, newPassword, repetition;
    PasswordChangeOutcome::Kind kind;
    std::string message;
    bool clearBoxes;
  } cases[] = {
      {"2", "a", "a", PasswordChangeOutcome::WrongOldPassword, "旧密码错误，请重新输入", true},
      {"1", "", "x", PasswordChangeOutcome::EmptyNewPassword, "新密码不能为空", false},
      {"1", "a", "b", PasswordChangeOutcome::RepetitionDiffers, "新密码两次输入不同，请重新输入", true},
      {"1", "n'1", "n'1", PasswordChangeOutcome::Changed, "新密码设定成功，请牢记", false},
  };
  for (const auto& c : cases) {
    Installation in;
    auto outcome = changePassword(in.db.connection(), c.oldPassword, c.newPassword, c.repetition);
    EXPECT_EQ(outcome.kind, c.kind) << c.message;
    EXPECT_EQ(outcome.message, c.message);
    EXPECT_EQ(outcome.clearBoxes, c.clearBoxes) << c.message;
    std::string stored = in.db.scalar("select 密码 from 公司信息 where 公司编号='S1'");
    bool changed = c.kind == PasswordChangeOutcome::Changed;
    // The stored value stays the clear "1" unless the change succeeds, and then it is a hash that
    // matches the new password, quote included.
    EXPECT_EQ(isPasswordHash(stored), changed) << c.message;
    EXPECT_EQ(passwordMatches(stored, c.newPassword), changed) << c.message;
  }
}

TEST(PasswordChange, OldPasswordIsCheckedAgainstTheStoredHash) {
  Installation in;
  ASSERT_EQ(changePassword(in.db.connection(), "1", "secret", "secret").kind, PasswordChangeOutcome::Changed);
  EXPECT_EQ(changePassword(in.db.connection(), "1", "x", "x").kind, PasswordChangeOutcome::WrongOldPassword);
  EXPECT_EQ(changePassword(in.db.connection(), "secret", "x", "x").kind, PasswordChangeOutcome::Changed);
  // Once the teacher's row is gone the change cannot read an old password and throws db::Error.
  in.db.connection().execute("delete from 公司信息 where 公司编号='S1'");
  EXPECT_THROW(changePassword(in.db.connection(), "x", "y", "y"), db::Error);
}
