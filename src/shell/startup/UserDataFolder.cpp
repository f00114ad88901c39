/*
 * Prepares the writable data folder of an installed program, then starts the program state and
 * installs the shipped standard contest. startProgram locates the folders and copies what is
 * missing: config.ini, settings.ini (kept private) and every regular file of Data/. It then starts
 * the state and restores the standard contest through DatabaseRestore when the embedded engine
 * lacks it. A program that is not installed only starts the state. Files are written under a .tmp
 * name and renamed into place, and failures become core::FileError with the file and the system's
 * message.
 */
#include "shell/startup/UserDataFolder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/GbkText.h"
#include "db/Error.h"
#include "shell/DatabaseRestore.h"

namespace fs = std::filesystem;

namespace shell {

namespace {

// Every file failure is thrown in one form: what went wrong, the path and the system's message.
[[noreturn]] void fail(const std::string& what, const fs::path& file, const std::error_code& ec) {
  throw core::FileError(what + " " + file.string() + ": " + ec.message());
}

// Copies source to target through a temporary file moved into place, so that an interrupted
// start leaves no half-written file under the target's name. A private copy is made readable by
// its owner only before any byte is written into it.
void copyInto(const fs::path& source, const fs::path& target, bool privateCopy) {
  fs::path temp = target;
  temp += ".tmp";
  std::error_code ec;
  if (privateCopy) {
    { std::ofstream create(temp, std::ios::binary | std::ios::trunc); }
    fs::permissions(temp, fs::perms::owner_read | fs::perms::owner_write, ec);
    if (ec) fail("无法写入文件", temp, ec);
    std::ifstream in(source, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A source that did not open or failed badly is reported as an I/O error, since ifstream
    // carries no system error code.
    if (in.bad() || !in.is_open()) fail("无法读取文件", source, std::make_error_code(std::errc::io_error));
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Closing flushes first, so a failed write shows in the stream's state only after close.
    if (!out) fail("无法写入文件", temp, std::make_error_code(std::errc::io_error));
  } else if (!fs::copy_file(source, temp, fs::copy_options::overwrite_existing, ec)) {
    fail("无法写入文件", temp, ec);
  }
  // The rename is the only step that gives the target its name; if it fails, the temporary file is
  // removed.
  fs::rename(temp, target, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    fail("无法写入文件", target, ec);
  }
}

void copyIfMissing(const fs::path& source, const fs::path& target, bool privateCopy = false) {
  std::error_code ec;
  // A target that exists is never replaced, and a source that is missing or not a regular file is
  // skipped without an error.
  if (fs::exists(target, ec) || !fs::is_regular_file(source, ec)) return;
  copyInto(source, target, privateCopy);
}

std::vector<fs::path> regularFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  // An unreadable folder, or an error partway through, ends the listing with what was found so
  // far, without throwing.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  // The sort makes the first match in shippedStandardContest independent of the directory's own
  // order.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

void prepareUserDataFolder(const state::ProgramFolders& folders) {
  std::error_code ec;
  fs::create_directories(folders.writable / "Data", ec);
  if (ec) fail("无法建立文件夹", folders.writable / "Data", ec);
  copyIfMissing(folders.program / "config.ini", folders.writable / "config.ini");
  fs::path settings = folders.writable / "settings.ini";
  copyIfMissing(folders.program / "settings.ini", settings, true);
  // A settings.ini kept from before is narrowed too, not only a fresh copy.
  if (fs::exists(settings, ec)) {
    fs::permissions(settings, fs::perms::owner_read | fs::perms::owner_write, ec);
    if (ec) fail("无法设置文件权限", settings, ec);
  }
  for (const fs::path& contest : regularFiles(folders.program / "Data"))
    copyIfMissing(contest, folders.writable / "Data" / contest.filename());
}

fs::path shippedStandardContest(const fs::path& programFolder) {
  for (const fs::path& file : regularFiles(programFolder / "Data"))
    if (file.filename().string().starts_with("沙盘标准数据")) return file;
  return {};
}

bool installStandardContest(state::ProgramState& state) {
  // A configured server name means SQL Server is in use; only the embedded engine gets the
  // standard contest.
  if (!state.ServerName.empty()) return false;
  // Constructing the restore closes the shared connection and throws Refusal when DataPath is
  // missing.
  DatabaseRestore restore(state);
  if (restore.databaseExists()) return false;
  fs::path standard = shippedStandardContest(state.programFolder);
  if (standard.empty()) throw core::FileError("没有找到标准数据 " + (state.programFolder / "Data").string());
  RestoreOutcome outcome = restore.restoreFrom(standard);
  // A failed connection after the restore is thrown as db::Error with its message.
  if (outcome.connectFailed) throw db::Error(outcome.message);
  return true;
}

void startProgram(state::ProgramState& state, const fs::path& executableFolder, const fs::path& homeFolder,
                  const fs::path& userData) {
  state::ProgramFolders folders = state::locateProgramFolders(executableFolder, userData);
  // A program that is not installed has no separate writable folder to prepare.
  if (!folders.installed()) {
    state.start(folders, homeFolder);
    return;
  }
  try {
    prepareUserDataFolder(folders);
  } catch (...) {
    // The state is started even when preparation fails, so the caller can show the message and
    // still open the login window; the standard contest is then not installed.
    state.start(folders, homeFolder);
    throw;
  }
  state.start(folders, homeFolder);
  // The return value is not needed here; its exceptions reach Main.
  installStandardContest(state);
}

}  // namespace shell
