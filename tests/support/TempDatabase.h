#pragma once
// A temporary data folder holding a fresh standard database, removed after the test.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "db/Connection.h"

namespace testing_support {

// Every row of a query as texts, NULL shown as "<null>".
using Rows = std::vector<std::vector<std::string>>;
Rows rowsOf(db::Connection& connection, const std::string& sql);

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class TempDatabase {
 public:
  TempDatabase();  // a standard zaz in a new data folder
  const std::filesystem::path& dataPath() const { return dataPath_; }
  // A connection kept open on zaz (opened again after release()).
  db::Connection& connection();
  // Closes the kept connection, as a company's program ends: the engine removes, restores over
  // or renames a database only when no other connection holds it.
  void release() { connection_.reset(); }
  std::unique_ptr<db::Connection> openNew(const std::string& catalog = "zaz") const;
  // The text of the first field of the first row of a query.
  std::string scalar(const std::string& sql);

 private:
  TempFolder folder_;
  std::filesystem::path dataPath_;
  std::unique_ptr<db::Connection> connection_;
};

}  // namespace testing_support
