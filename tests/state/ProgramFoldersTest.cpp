/*
 * Tests how the state chooses its folders. userDataFolder builds the writable user data path from
 * an XDG_DATA_HOME value and a home folder. locateProgramFolders picks the read-only program
 * folder and the writable folder from the executable's folder, counting a folder with Img/ as a
 * program folder. ProgramState::start then reads settings from the writable folder.
 * programFolderOfData maps a data folder back to the program folder it belongs with.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "state/ProgramFolders.h"
#include "state/ProgramState.h"
#include "support/TempDatabase.h"

namespace fs = std::filesystem;

namespace {

// Unset, empty and relative values all fall back to home/.local/share; only an absolute value is
// used, with zorada appended and its space kept.
TEST(UserDataFolder, IsUnderXdgDataHomeWhenThatIsAnAbsolutePathElseUnderLocalShare) {
  struct Case {
    const char* xdgDataHome;
    fs::path expected;
  } cases[] = {
      {nullptr, "/home/teacher/.local/share/zorada"},
      {"", "/home/teacher/.local/share/zorada"},
      {"relative/data", "/home/teacher/.local/share/zorada"},
      {"/srv/teacher data", "/srv/teacher data/zorada"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(state::userDataFolder(c.xdgDataHome, "/home/teacher"), c.expected)
        << (c.xdgDataHome ? c.xdgDataHome : "(unset)");
}

class LocateProgramFolders : public ::testing::Test {
 protected:
  testing_support::TempFolder root;
  fs::path bin = root.path() / "usr" / "bin";
  fs::path share = root.path() / "usr" / "share" / "zorada";
  fs::path userData = root.path() / "home" / ".local" / "share" / "zorada";
  // Only bin exists at first, so each test decides, by where it makes Img/, which layout is found.
  void SetUp() override { fs::create_directories(bin); }
};

TEST_F(LocateProgramFolders, AProgramFolderBesideTheExecutableHoldsEverything) {
  fs::create_directories(bin / "Img");
  fs::create_directories(share / "Img");  // an installed copy beside does not matter
  state::ProgramFolders folders = state::locateProgramFolders(bin, userData);
  // The folder beside the executable wins even though share also holds Img/.
  EXPECT_EQ(folders.program, bin);
  EXPECT_EQ(folders.writable, bin);
  EXPECT_FALSE(folders.installed());
}

TEST_F(LocateProgramFolders, AnInstalledProgramReadsItsShareFolderAndWritesTheUserDataFolder) {
  fs::create_directories(share / "Img");
  state::ProgramFolders folders = state::locateProgramFolders(bin, userData);
  EXPECT_EQ(folders.program, share);
  EXPECT_EQ(folders.writable, userData);
  EXPECT_TRUE(folders.installed());
}

TEST_F(LocateProgramFolders, WithoutProgramFilesAnywhereTheExecutablesFolderStays) {
  // An existing share folder is not enough; without Img/ it is passed over.
  fs::create_directories(share);  // no Img/: not a program folder
  state::ProgramFolders folders = state::locateProgramFolders(bin, userData);
  EXPECT_EQ(folders.program, bin);
  EXPECT_EQ(folders.writable, bin);
}

// Both folders hold differing settings.ini and config.ini, so each expected value shows which copy
// was read.
TEST_F(LocateProgramFolders, TheStateReadsSettingsFromTheWritableFolderOnly) {
  fs::create_directories(share / "Img");
  fs::create_directories(userData);
  std::ofstream(share / "settings.ini") << "SchoolName=shipped\n";
  std::ofstream(share / "config.ini") << "shipped-server";
  std::ofstream(userData / "settings.ini") << "SchoolName=第一中学\n";
  std::ofstream(userData / "config.ini") << "jiaoshi-pc\n";

  state::ProgramState state;
  state.start(state::locateProgramFolders(bin, userData), root.path() / "home");
  EXPECT_EQ(state.programFolder, share);
  EXPECT_EQ(state.DataPath, userData / "Data");
  EXPECT_EQ(state.settings.schoolName, "第一中学");
  EXPECT_EQ(state.ServerName, "jiaoshi-pc");
  // The backup folder lies under the home folder passed to start, not under either program folder.
  EXPECT_EQ(state.backupFolder, root.path() / "home" / "沙盘数据备份");
}

TEST_F(LocateProgramFolders, ADataFolderOnTheCommandLineGoesWithItsProgramFolder) {
  fs::path built = root.path() / "build" / "zorada";
  fs::path bare = root.path() / "bare";  // a Data folder with orders/ beside it, no pictures
  fs::create_directories(built / "Img");
  fs::create_directories(bare / "orders");
  fs::create_directories(share / "Img");
  // A trailing slash must not shift the parent by one; a folder with orders/ but no Img/ still
  // counts as its own program folder; the user data only maps to share when the executable's share
  // folder has Img/.
  struct Case {
    fs::path data;
    fs::path executableFolder;
    fs::path expected;
  } cases[] = {
      {built / "Data", bin, built},                              // a built program folder, whatever runs
      {built / "Data/", bin, built},                             // named with a trailing slash
      {userData / "Data", bin, share},                           // the installed program's user data
      {bare / "Data", built, bare},                              // the built tool on a bare folder
      {userData / "Data", root.path() / "elsewhere", userData},  // no installed program to go with
  };
  for (const auto& c : cases)
    EXPECT_EQ(state::programFolderOfData(c.data, c.executableFolder), c.expected)
        << c.data << " with " << c.executableFolder;
}

}  // namespace
