/*
 * Chooses the program and writable folders by probing for an Img subfolder, first beside the
 * executable and then in the installed share folder. programFolderOfData applies the same probe to
 * the parent of a Data folder and falls back on locateProgramFolders.
 */
#include "state/ProgramFolders.h"

namespace fs = std::filesystem;

namespace state {

namespace {

bool holdsProgramFiles(const fs::path& folder) {
  std::error_code ec;
  // The error_code overload keeps a missing or unreadable folder from throwing; either counts as
  // no program files.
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
  // With no Img folder in either place, the executable's folder serves for both parts, so
  // installed() is false.
  return {executableFolder, executableFolder};
}

fs::path programFolderOfData(const fs::path& dataFolder, const fs::path& executableFolder) {
  fs::path data = dataFolder;
  // A trailing separator leaves an empty filename, so "/x/Data/" is first cut to "/x/Data", whose
  // parent is "/x".
  if (!data.has_filename()) data = data.parent_path();  // "…/Data/"
  fs::path parent = data.parent_path();
  if (holdsProgramFiles(parent)) return parent;
  // Passing the parent as userData makes installed() true only when the installed program folder
  // was found, and then that folder is the answer.
  ProgramFolders located = locateProgramFolders(executableFolder, parent);
  return located.installed() ? located.program : parent;
}

}  // namespace state
