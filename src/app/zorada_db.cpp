// Command-line access to the embedded engine for installation scripts and crash tests:
//   zorada-db --version                            prints the program's version
//   zorada-db DATA_FOLDER create-standard [NAME]   a new database with the schema and standard data
//   zorada-db DATA_FOLDER exists                   prints 1 when the database zaz exists, else 0
//   zorada-db DATA_FOLDER restore BACKUP_FILE      the login window's restore of zaz (the program
//                                                  folder is the data folder's parent)
//   zorada-db DATA_FOLDER remove                   the login window's removal of zaz
//   zorada-db DATA_FOLDER exec CATALOG STATEMENT   runs a statement (backup, updates)
//   zorada-db DATA_FOLDER query CATALOG STATEMENT  prints the rows, fields separated by tabs
#include <filesystem>
#include <iostream>
#include <string>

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

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--version") {
    std::cout << "zorada-db " << state::AppVersion << "\n";
    return 0;
  }
  if (argc < 3) {
    std::cerr
        << "usage: zorada-db --version | DATA_FOLDER create-standard [NAME] | exists | restore BACKUP_FILE | remove | "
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
