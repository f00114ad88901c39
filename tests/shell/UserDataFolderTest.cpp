#include <gtest/gtest.h>

#include <fstream>

#include "core/GbkText.h"
#include "shell/Login.h"
#include "shell/startup/UserDataFolder.h"
#include "support/CompanyProgram.h"
#include "support/FileBytes.h"
#include "support/TempDatabase.h"

namespace fs = std::filesystem;
using testing_support::bytesOf;
using testing_support::CompanyProgram;

namespace {

const fs::path kShipped = ZORADA_INSTALL_DIR;  // the program folder's own files in the source
constexpr auto kOwnerOnly = fs::perms::owner_read | fs::perms::owner_write;

// An installed program: the executable's folder <prefix>/bin, the read-only program folder
// <prefix>/share/zorada as the package lays it out, and a home folder with no data of the program.
class InstalledProgram : public ::testing::Test {
 protected:
  testing_support::TempFolder root;
  fs::path bin = root.path() / "usr" / "bin";
  fs::path share = root.path() / "usr" / "share" / "zorada";
  fs::path home = root.path() / "home";
  fs::path userData = home / ".local" / "share" / "zorada";

  void SetUp() override {
    fs::create_directories(bin);
    fs::create_directories(home);
    fs::create_directories(share);
    for (const char* folder : {"Img", "orders", "Data"})
      fs::copy(kShipped / folder, share / folder, fs::copy_options::recursive);
    for (const char* file : {"config.ini", "settings.ini"}) fs::copy_file(kShipped / file, share / file);
  }

  void start(state::ProgramState& state) { shell::startProgram(state, bin, home, userData); }

  std::string contestValue(const std::string& sql) {
    CompanyProgram company(userData / "Data" / "zaz.mdf");
    return company.scalar(sql);
  }
};

TEST_F(InstalledProgram, FirstStartMakesTheUserDataFolderWithTheStandardContest) {
  state::ProgramState state;
  start(state);

  EXPECT_EQ(state.programFolder, share);
  EXPECT_EQ(state.DataPath, userData / "Data");
  ASSERT_TRUE(fs::is_regular_file(userData / "Data" / "zaz.mdf"));
  EXPECT_EQ(contestValue("select 数据库版本 from 规则库_重要参数"), state::AppVersion);
  EXPECT_EQ(contestValue("select 企业数量 from 规则库_重要参数"), "16");
  EXPECT_NE(contestValue("select count(*) from 市场订单"), "0");
  // The shipped contests lie in Data/ for the login window's restore, as in a built program folder.
  for (const auto& contest : fs::directory_iterator(share / "Data"))
    EXPECT_EQ(bytesOf(userData / "Data" / contest.path().filename()), bytesOf(contest.path()))
        << contest.path().filename();
  EXPECT_EQ(bytesOf(userData / "config.ini"), bytesOf(share / "config.ini"));
  EXPECT_EQ(bytesOf(userData / "settings.ini"), bytesOf(share / "settings.ini"));
  EXPECT_EQ(fs::status(userData / "settings.ini").permissions(), kOwnerOnly);
  // Nothing is left half-written.
  for (const auto& entry : fs::recursive_directory_iterator(userData))
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();

  // The teacher logs in with the standard password on the installed contest.
  shell::LoginOutcome login = shell::Login(state, "1");
  EXPECT_EQ(login.kind, shell::LoginOutcome::LoggedIn) << login.message;
  EXPECT_EQ(state.CompanyCount, 16);
}

TEST_F(InstalledProgram, SecondStartKeepsTheContestAndTheTeachersFiles) {
  {
    state::ProgramState first;
    start(first);
  }
  {
    CompanyProgram company(userData / "Data" / "zaz.mdf");
    company.exec("update 系统参数 set 年度业务点='4'");
  }
  {
    std::ofstream settings(userData / "settings.ini", std::ios::app);
    settings << "SchoolName=第一中学\n";
  }
  // An editor that saved the file readable by everyone.
  fs::permissions(userData / "settings.ini", kOwnerOnly | fs::perms::group_read | fs::perms::others_read);
  std::ofstream(userData / "config.ini") << "";
  const std::string demo = std::string("沙盘演示数据_") + state::AppVersion + " 16组";
  fs::remove(userData / "Data" / demo);

  state::ProgramState second;
  start(second);

  EXPECT_EQ(contestValue("select 年度业务点 from 系统参数"), "4");
  EXPECT_EQ(second.settings.schoolName, "第一中学");
  EXPECT_EQ(fs::status(userData / "settings.ini").permissions(), kOwnerOnly);
  // What the teacher lacks of the shipped files comes back; nothing else is replaced.
  ASSERT_TRUE(fs::exists(share / "Data" / demo));
  EXPECT_EQ(bytesOf(userData / "Data" / demo), bytesOf(share / "Data" / demo));
}

TEST_F(InstalledProgram, AStartWithoutTheContestInstallsItAgain) {
  {
    state::ProgramState first;
    start(first);
  }
  fs::remove_all(userData / "Data");
  state::ProgramState again;
  start(again);
  EXPECT_EQ(contestValue("select 企业数量 from 规则库_重要参数"), "16");
}

TEST_F(InstalledProgram, AServerNamedInConfigIsLeftAlone) {
  fs::create_directories(userData);
  // No server answers at this address; asking it would fail the start.
  std::ofstream(userData / "config.ini") << "192.0.2.1";
  std::ofstream(userData / "settings.ini") << "SqlServerLoginTimeout=1\n";
  state::ProgramState state;
  start(state);
  EXPECT_EQ(state.ServerName, "192.0.2.1");
  EXPECT_FALSE(fs::exists(userData / "Data" / "zaz.mdf"));
}

TEST_F(InstalledProgram, AUserDataFolderThatCannotBeMadeIsReportedAfterTheStateStarted) {
  fs::create_directories(userData.parent_path());
  std::ofstream(userData) << "a file where the folder belongs";
  state::ProgramState state;
  EXPECT_THROW(start(state), core::FileError);
  EXPECT_EQ(state.programFolder, share);
  EXPECT_EQ(state.DataPath, userData / "Data");
}

TEST_F(InstalledProgram, AMissingStandardContestIsReported) {
  fs::remove_all(share / "Data");
  state::ProgramState state;
  EXPECT_THROW(start(state), core::FileError);
  EXPECT_TRUE(fs::is_directory(userData / "Data"));
  EXPECT_FALSE(fs::exists(userData / "Data" / "zaz.mdf"));
}

TEST(BuiltProgramFolder, IsUsedAsItIsWithoutAUserDataFolder) {
  testing_support::TempFolder root;
  fs::path program = root.path() / "build" / "zorada";
  fs::path userData = root.path() / "home" / ".local" / "share" / "zorada";
  fs::create_directories(program / "Img");
  fs::create_directories(program / "Data");
  std::ofstream(program / "settings.ini") << "SchoolName=build\n";

  state::ProgramState state;
  shell::startProgram(state, program, root.path() / "home", userData);

  EXPECT_EQ(state.programFolder, program);
  EXPECT_EQ(state.DataPath, program / "Data");
  EXPECT_EQ(state.settings.schoolName, "build");
  EXPECT_FALSE(fs::exists(userData));
  EXPECT_TRUE(fs::is_empty(program / "Data"));  // ./run.sh installs the contest there, not the start
}

}  // namespace
