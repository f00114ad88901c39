#pragma once
// Where the program finds its folder. Built from source, the program folder lies beside the
// executable and holds everything. Installed from the package, the executable lies in
// <prefix>/bin, the read-only part of the program folder (pictures, documents, ready-made orders,
// templates, the shipped contests and default settings) in <prefix>/share/zorada, and the
// writable part (Data/, config.ini, settings.ini) in the user's data folder.
#include <filesystem>

namespace state {

struct ProgramFolders {
  std::filesystem::path program;   // Img/, Files/, orders/, the templates
  std::filesystem::path writable;  // Data/, config.ini, settings.ini
  bool installed() const { return program != writable; }
};

// <prefix>/share/zorada for an executable in <prefix>/bin.
std::filesystem::path installedProgramFolder(const std::filesystem::path& executableFolder);

// The user's data folder of the program: $XDG_DATA_HOME/zorada, or ~/.local/share/zorada when
// XDG_DATA_HOME is unset, empty or not an absolute path. xdgDataHome may be null.
std::filesystem::path userDataFolder(const char* xdgDataHome, const std::filesystem::path& homeFolder);

// A program folder beside the executable (it has Img/) is the whole program folder, as built.
// Otherwise, when the installed program folder exists, it is read from and userData written to;
// without either the executable's folder stays the program folder.
ProgramFolders locateProgramFolders(const std::filesystem::path& executableFolder,
                                    const std::filesystem::path& userData);

// The program folder that goes with a Data folder named on a command line: the Data folder's
// parent, except for the user's data folder of an installed program (no program files beside it),
// whose read-only files lie in the installed program folder.
std::filesystem::path programFolderOfData(const std::filesystem::path& dataFolder,
                                          const std::filesystem::path& executableFolder);

}  // namespace state
