// Command-line access to the databases for a school's administrator, installation scripts and
// crash tests. The first two read config.ini and settings.ini as the console does (of the folder
// --folder names, else of the installed or built program):
//   zorada-db [--folder DIR] copy FROM TO [--replace]
//                                                  copies a whole contest; FROM and TO are each
//                                                  "server" (zaz on the configured server), a
//                                                  database of the embedded engine (Data/zaz.mdf)
//                                                  or a backup file (a shipped contest, a backup)
//   zorada-db [--folder DIR] check-server          checks the configured server, exit 0 when ready
//   zorada-db --version                            prints the program's version
//   zorada-db DATA_FOLDER create-standard [NAME]   a new database with the schema and standard data
//   zorada-db DATA_FOLDER exists                   prints 1 when the database zaz exists, else 0
//   zorada-db DATA_FOLDER restore BACKUP_FILE      the login window's restore of zaz (the program
//                                                  folder is the data folder's parent)
//   zorada-db DATA_FOLDER remove                   the login window's removal of zaz
//   zorada-db DATA_FOLDER exec CATALOG STATEMENT   runs a statement (backup, updates)
//   zorada-db DATA_FOLDER query CATALOG STATEMENT  prints the rows, fields separated by tabs
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "admin/ContestCopy.h"
#include "admin/ContestStore.h"
#include "admin/ServerCheck.h"
#include "db/Connection.h"
#include "db/Schema.h"
#include "shell/DatabaseRemoval.h"
#include "shell/DatabaseRestore.h"
#include "shell/ServerCatalog.h"
#include "state/ProgramState.h"

namespace fs = std::filesystem;

namespace {

// The program state of an installation whose Data folder is folder, always on the embedded engine.
state::ProgramState installation(const fs::path& folder) {
  state::ProgramState state;
  state.DataPath = fs::absolute(folder);
  std::error_code ec;
  fs::path executable = fs::read_symlink("/proc/self/exe", ec);
  state.programFolder =
      ec ? state.DataPath.parent_path() : state::programFolderOfData(state.DataPath, executable.parent_path());
  return state;
}

// The program state the console would start with: config.ini and settings.ini of the writable
// program folder (folder when named).
state::ProgramState administeredInstallation(const std::string& folder) {
  const char* home = std::getenv("HOME");
  fs::path homeFolder = home ? home : ".";
  state::ProgramState state;
  if (!folder.empty()) {
    state.start(fs::absolute(folder), homeFolder);
    return state;
  }
  std::error_code ec;
  fs::path executable = fs::read_symlink("/proc/self/exe", ec);
  state.start(state::locateProgramFolders(executable.parent_path(),
                                          state::userDataFolder(std::getenv("XDG_DATA_HOME"), homeFolder)),
              homeFolder);
  return state;
}

bool askToReplace(const std::string& target) {
  std::cout << target << " 已有一场比赛的数据，用复制来的数据替换它吗？(y/N) " << std::flush;
  std::string answer;
  std::getline(std::cin, answer);
  return answer == "y" || answer == "Y" || answer == "yes";
}

int administer(const std::vector<std::string>& args) {
  std::string folder;
  size_t i = 0;
  if (args.size() > 1 && args[0] == "--folder") {
    folder = args[1];
    i = 2;
  }
  state::ProgramState state = administeredInstallation(folder);
  if (i < args.size() && args[i] == "check-server" && i + 1 == args.size()) {
    bool all = true;
    for (const auto& result : admin::checkServer(state)) {
      std::cout << admin::formatCheck(result) << "\n";
      all = all && result.passed;
    }
    std::cout << (all ? "服务器已可用于上课。" : "服务器尚未就绪：请按“处理”一项修改后再检查。") << "\n";
    return all ? 0 : 1;
  }
  if (i + 3 <= args.size() && args[i] == "copy") {
    bool replace = i + 4 == args.size() && args[i + 3] == "--replace";
    if (i + 3 != args.size() && !replace) return 2;
    auto from = admin::storeNamed(args[i + 1], state);
    auto to = admin::storeNamed(args[i + 2], state);
    if (admin::copyContest(*from, *to, replace, askToReplace) == admin::CopyOutcome::Declined) {
      std::cout << "没有复制。\n";
      return 1;
    }
    std::cout << "已把" << from->describe() << "复制到" << to->describe() << "。\n";
    return 0;
  }
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--version") {
    std::cout << "zorada-db " << state::AppVersion << "\n";
    return 0;
  }
  std::vector<std::string> args(argv + 1, argv + argc);
  bool administrative = !args.empty() && (args[0] == "copy" || args[0] == "check-server" || args[0] == "--folder");
  if (administrative) {
    try {
      int status = administer(args);
      if (status == 2)
        std::cerr << "usage: zorada-db [--folder DIR] copy FROM TO [--replace] | [--folder DIR] check-server\n";
      return status;
    } catch (const std::exception& e) {
      std::cerr << "zorada-db: " << e.what() << "\n";
      return 1;
    }
  }
  if (argc < 3) {
    std::cerr << "usage: zorada-db --version | copy FROM TO [--replace] | check-server | DATA_FOLDER create-standard "
                 "[NAME] | exists | restore BACKUP_FILE | remove | "
                 "exec CATALOG SQL | query CATALOG SQL\n";
    return 2;
  }
  std::string folder = argv[1];
  std::string command = argv[2];
  try {
    if (command == "create-standard") {
      db::createStandardDatabase(folder, argc > 3 ? argv[3] : "zaz");
      return 0;
    }
    if (command == "exists" && argc == 3) {
      std::cout << (shell::databaseExists(installation(folder)) ? "1" : "0") << "\n";
      return 0;
    }
    if (command == "restore" && argc == 4) {
      state::ProgramState state = installation(folder);
      shell::DatabaseRestore restore(state);
      shell::RestoreOutcome outcome = restore.restoreFrom(fs::absolute(argv[3]));
      if (outcome.connectFailed) {
        std::cerr << "zorada-db: " << outcome.message << "\n";
        return 1;
      }
      if (!outcome.missingOrderFile.empty())
        std::cerr << "zorada-db: no ready-made order file " << outcome.missingOrderFile << ", no orders imported\n";
      return 0;
    }
    if (command == "remove" && argc == 3) {
      shell::removeDatabase(installation(folder));
      return 0;
    }
    if ((command == "exec" || command == "query") && argc == 5) {
      auto connection = db::open(std::string("Initial Catalog=") + argv[3] + ";Data Source=", folder);
      if (command == "exec") {
        connection->execute(argv[4]);
        return 0;
      }
      auto rows = connection->query(argv[4]);
      for (size_t r = 0; r < rows.rowCount(); ++r) {
        for (size_t c = 0; c < rows.columnCount(); ++c) std::cout << (c ? "\t" : "") << rows.text(r, c);
        std::cout << "\n";
      }
      return 0;
    }
  } catch (const std::exception& e) {
    std::cerr << "zorada-db: " << e.what() << "\n";
    return 1;
  }
  std::cerr << "zorada-db: unknown command " << command << "\n";
  return 2;
}
