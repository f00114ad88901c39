#pragma once
// What the engine tests need beside the console: a data folder whose zaz no connection of the
// console holds, and a company's program working on the same file with a plain SQLite
// connection (SQLite's defaults, none of the console's translation or settings).
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "db/Connection.h"
#include "db/Schema.h"
#include "support/CompanyProgram.h"
#include "support/TempDatabase.h"

namespace engine_tests {

class DataFolder {
 public:
  DataFolder() : data_(folder_.path() / "Data") {
    std::filesystem::create_directories(data_);
    db::createStandardDatabase(data_);
  }
  const std::filesystem::path& path() const { return data_; }
  std::filesystem::path file(const std::string& name) const { return data_ / name; }
  std::unique_ptr<db::Connection> open(const std::string& catalog = "zaz") const {
    return db::open("Initial Catalog=" + catalog + ";Data Source=", data_);
  }

 private:
  testing_support::TempFolder folder_;
  std::filesystem::path data_;
};

using testing_support::CompanyProgram;

}  // namespace engine_tests
