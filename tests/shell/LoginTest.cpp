/*
 * Tests Login on a fresh installation database. The default teacher password must log in and load
 * the contest size into the program state. Each kind of refusal must give its own message and
 * leave no shared connection, and a clear stored password is rewritten as a hash that still
 * accepts the same password. The file also covers the optional config.ini and settings.ini read by
 * ProgramState::start, and the backup status text taken from the newest file of a backup folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "shell/BackupStatus.h"
#include "shell/Login.h"
#include "shell/PasswordHash.h"
#include "support/Installation.h"

using namespace shell;
using testing_support::Installation;
namespace fs = std::filesystem;

TEST(Login, DefaultPasswordOpensTheSharedConnection) {
  Installation in;
  // Login reads these text values into CompanyCount and YearCount and builds one company code per
  // company, so eight companies end with U8.
  in.db.connection().execute("update 规则库_重要参数 set 企业数量='8',经营年度='6'");
  auto outcome = Login(in.state, "1");
  ASSERT_EQ(outcome.kind, LoginOutcome::LoggedIn) << outcome.message;
  EXPECT_EQ(in.state.CompanyCount, 8);
  EXPECT_EQ(in.state.YearCount, 6);
  ASSERT_EQ(in.state.CompanyCodes.size(), 8u);
  EXPECT_EQ(in.state.CompanyCodes.back(), "U8");
  ASSERT_TRUE(in.state.SharedConnection);
  EXPECT_EQ(in.state.SharedConnection->catalog(), "zaz");
}

TEST(Login, RefusalsShowTheirMessages) {
  struct Case {
    const char* name;
    std::function<void(db::Connection&)> prepare;
    std::string password;
    std::string message;
  } cases[] = {
      {"wrong password", [](db::Connection&) {}, "2", "输入有误"},
      {"injection", [](db::Connection&) {}, "' or '1'='1", "输入有误"},
      {"company password",
       [](db::Connection& c) {
         // A password stored on another company's row must not open the login.
         c.execute(
             "insert into 公司信息 values('U1','secret','','50','1','广告业务','','','','','','','','','','','50')");
       },
       "secret", "输入有误"},
      {"version with trailing blank",
       [](db::Connection& c) { c.execute("update 规则库_重要参数 set 数据库版本='V5.16 '"); }, "1",
       "软件版本与数据库版本不相符！"},
      {"no parameters", [](db::Connection& c) { c.execute("delete from 规则库_重要参数"); }, "1",
       "数据库中没有系统参数（规则库_重要参数为空），请使用数据恢复功能恢复标准数据库!"},
  };
  for (auto& c : cases) {
    Installation in;
    c.prepare(in.db.connection());
    auto outcome = Login(in.state, c.password);
    EXPECT_EQ(outcome.kind, LoginOutcome::Refused) << c.name;
    EXPECT_EQ(outcome.message, c.message) << c.name;
    EXPECT_FALSE(in.state.SharedConnection) << c.name;
  }
}

TEST(Login, MissingDatabaseAsksForARestore) {
  Installation in;
  // The test's own connection is released first, so that dropping the database is not refused
  // while it is in use.
  in.db.release();
  in.db.openNew("master")->execute("DROP DATABASE zaz");
  auto outcome = Login(in.state, "1");
  EXPECT_EQ(outcome.kind, LoginOutcome::Refused);
  EXPECT_EQ(outcome.message, "没有发现标准数据库,请使用数据恢复功能!");
}

TEST(Login, ClearPasswordIsReplacedByItsHash) {
  Installation in;
  ASSERT_EQ(Login(in.state, "1").kind, LoginOutcome::LoggedIn);
  // After the first login the stored value is a hash instead of "1". A second ProgramState started
  // on the same folders must still accept "1" against that hash and refuse "2".
  std::string stored = in.db.scalar("select 密码 from 公司信息 where 公司编号='S1'");
  EXPECT_TRUE(isPasswordHash(stored));
  EXPECT_NE(stored, "1");
  state::ProgramState again;
  again.start(in.state.programFolder, in.state.backupFolder.parent_path());
  EXPECT_EQ(Login(again, "1").kind, LoginOutcome::LoggedIn);
  EXPECT_EQ(Login(again, "2").message, "输入有误");
}

TEST(Login, ServerNameWithoutClientFailsToConnect) {
  Installation in;
  // The first line of config.ini names the server, here with a Windows line ending. start has to
  // be called again to read it.
  std::ofstream(in.state.programFolder / "config.ini") << "CLASSROOM-PC\r\n";
  in.state.start(in.state.programFolder, in.state.backupFolder.parent_path());
  EXPECT_EQ(in.state.ServerName, "CLASSROOM-PC");
  auto outcome = Login(in.state, "1");
  // The server name has no client behind it, so the outcome is ConnectFailed, and the message
  // carries the name so the teacher can see which server failed.
  EXPECT_EQ(outcome.kind, LoginOutcome::ConnectFailed);
  EXPECT_TRUE(outcome.message.starts_with("数据库连接失败: ")) << outcome.message;
  EXPECT_NE(outcome.message.find("CLASSROOM-PC"), std::string::npos);
}

TEST(Settings, ConfigAndSettingsFilesAreOptional) {
  testing_support::TempFolder folder;
  EXPECT_EQ(state::readServerName(folder.path() / "config.ini"), "");
  // A line of blanks counts as no server name.
  std::ofstream(folder.path() / "config.ini") << "  \r\n";
  EXPECT_EQ(state::readServerName(folder.path() / "config.ini"), "");
  // settings.ini sets only the password and a school name with blanks around it. The user falls
  // back to sa, the name is trimmed, and the connection string ends with an empty Data Source.
  std::ofstream(folder.path() / "settings.ini") << "SqlServerPassword=pw\nSchoolName= 第一中学 \n";
  state::ProgramState s;
  s.start(folder.path(), folder.path());
  EXPECT_EQ(s.settings.sqlServerUser, "sa");
  EXPECT_EQ(s.settings.schoolName, "第一中学");
  EXPECT_EQ(s.connectionStringFor("zaz"),
            "Provider=SQLOLEDB.1;Persist Security Info=False;User ID=sa;password=pw;Initial Catalog=zaz;Data Source=");
}

TEST(BackupStatus, ShowsTheNewestFileOfTheFolder) {
  testing_support::TempFolder folder;
  auto backups = folder.path() / "沙盘数据备份";
  EXPECT_EQ(BackupStatusText(backups), "未进行数据备份");
  fs::create_directories(backups / "sub");
  // A subfolder alone is no backup, so the status still says none was made.
  EXPECT_EQ(BackupStatusText(backups), "未进行数据备份");
  std::ofstream(backups / "a") << "x";
  std::ofstream(backups / ".hidden") << "y";
  // The hidden file is dated 400 days ahead, so it is the newest however fast the test runs. It
  // also shows that a name starting with a dot is not skipped.
  auto newest = fs::file_time_type::clock::now() + std::chrono::hours(24 * 400);
  fs::last_write_time(backups / ".hidden", newest);
  // The expected text is formatted from the same instant converted to local time, so the
  // comparison holds in any time zone.
  auto sys = std::chrono::file_clock::to_sys(newest);
  std::time_t t =
      std::chrono::system_clock::to_time_t(std::chrono::time_point_cast<std::chrono::system_clock::duration>(sys));
  std::tm tm{};
  localtime_r(&t, &tm);
  char expected[64];
  std::strftime(expected, sizeof expected, "最后一次备份时间：%Y年%m月%d日 %H时%M分%S秒", &tm);
  EXPECT_EQ(BackupStatusText(backups), expected);
}
