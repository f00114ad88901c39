/*
 * TempFolder makes a folder unique per process and per instance and removes it again. TempDatabase
 * builds Data inside that folder, creates the standard database there, and keeps one connection
 * opened through the run's engine. rowsOf and scalar turn query results into plain text for
 * comparison.
 */
#include "support/TempDatabase.h"

#include <unistd.h>

#include <atomic>
#include <string>

#include "db/Schema.h"
#include "support/Engines.h"

namespace testing_support {

Rows rowsOf(db::Connection& connection, const std::string& sql) {
  auto rs = connection.query(sql);
  Rows out;
  for (size_t r = 0; r < rs.rowCount(); ++r) {
    std::vector<std::string> row;
    // "<null>" keeps a NULL apart from an empty text.
    for (size_t c = 0; c < rs.columnCount(); ++c) row.push_back(rs.isNull(r, c) ? "<null>" : rs.text(r, c));
    out.push_back(row);
  }
  return out;
}

TempFolder::TempFolder() {
  // The pid separates processes, and the shared counter separates folders within one process,
  // giving for example zorada-test-812-0, then zorada-test-812-1.
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("zorada-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // A leftover folder with the same name, from an earlier process with the same pid, is emptied
  // first.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

// folder_ is declared before dataPath_, so its path already exists when this initializer runs.
TempDatabase::TempDatabase() : dataPath_(folder_.path() / "Data") {
  std::filesystem::create_directories(dataPath_);
  db::createStandardDatabase(dataPath_);
  // The database files must exist before the first connection opens them.
  connection_ = openNew();
}

std::unique_ptr<db::Connection> TempDatabase::openNew(const std::string& catalog) const {
  return openDatabase(dataPath_, catalog);
}

db::Connection& TempDatabase::connection() {
  // After release(), the next call opens a fresh connection.
  if (!connection_) connection_ = openNew();
  return *connection_;
}

std::string TempDatabase::scalar(const std::string& sql) {
  auto rows = connection().query(sql);
  // An empty result gives "<no row>" rather than failing on row 0.
  return rows.empty() ? std::string("<no row>") : rows.text(0, 0);
}

}  // namespace testing_support
