#include "state/ProgramFolders.h"

namespace fs = std::filesystem;

namespace state {

namespace {

bool holdsProgramFiles(const fs::path& folder) {
  std::error_code ec;
  return fs::is_directory(folder / "Img", ec);
}

}  // namespace

fs::path installedProgramFolder(const fs::path& executableFolder) {
  return executableFolder.parent_path() / "share" / "zorada";
}

fs::path userDataFolder(const char* xdgDataHome, const fs::path& homeFolder) {
  if (xdgDataHome != nullptr && fs::path(xdgDataHome).is_absolute()) return fs::path(xdgDataHome) / "zorada";
  return homeFolder / ".local" / "share" / "zorada";
}

ProgramFolders locateProgramFolders(const fs::path& executableFolder, const fs::path& userData) {
  if (holdsProgramFiles(executableFolder)) return {executableFolder, executableFolder};
  fs::path installed = installedProgramFolder(executableFolder);
  if (holdsProgramFiles(installed)) return {installed, userData};
  return {executableFolder, executableFolder};
}

}  // namespace state
