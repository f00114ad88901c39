#pragma once
// The user's data folder of an installed program: the writable part of the program folder,
// filled from what the installed program folder ships.
#include <filesystem>

#include "state/ProgramFolders.h"
#include "state/ProgramState.h"

namespace shell {

// Makes the writable folder and its Data/, and copies into it what it lacks of the shipped
// config.ini, settings.ini and the contests in Data/ (backup files the login window's restore
// can pick). Nothing the teacher has there is replaced. settings.ini, which holds the server
// password, is made readable and writable by its owner only, an existing copy included.
// Throws core::FileError naming the file and the system's description.
void prepareUserDataFolder(const state::ProgramFolders& folders);

// The shipped standard contest: the first backup file in the program folder's Data/ whose name
// starts with 沙盘标准数据, or an empty path when there is none.
std::filesystem::path shippedStandardContest(const std::filesystem::path& programFolder);

// Installs the shipped standard contest as zaz with the login window's restore when the embedded
// engine does not have zaz yet; a SQL Server named in config.ini is left alone. Returns whether it
// installed one. Throws with the description when the restore fails (zaz is then still missing).
bool installStandardContest(state::ProgramState& state);

// Fixes the program folders and starts the program state on them. For an installed program the
// user's data folder is made ready first and the standard contest installed into it when it has
// none. A failure there is thrown after the state has been started, so the login window can open.
void startProgram(state::ProgramState& state, const std::filesystem::path& executableFolder,
                  const std::filesystem::path& homeFolder, const std::filesystem::path& userData);

}  // namespace shell
