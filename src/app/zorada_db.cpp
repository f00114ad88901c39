// Command-line access to the embedded engine for installation scripts:
//   zorada-db DATA_FOLDER create-standard [NAME]   a new database with the schema and standard data
//   zorada-db DATA_FOLDER exec CATALOG STATEMENT   runs a statement (restore, backup, updates)
//   zorada-db DATA_FOLDER query CATALOG STATEMENT  prints the rows, fields separated by tabs
#include <iostream>
#include <string>

#include "db/Connection.h"
#include "db/Schema.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: zorada-db DATA_FOLDER create-standard [NAME] | exec CATALOG SQL | query CATALOG SQL\n";
    return 2;
  }
  std::string folder = argv[1];
  std::string command = argv[2];
  try {
    if (command == "create-standard") {
      db::createStandardDatabase(folder, argc > 3 ? argv[3] : "zaz");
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
