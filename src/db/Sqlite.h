#pragma once
// Thin ownership of SQLite handles for the embedded engine.
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "db/Recordset.h"

namespace db::sqlite {

class Handle {
 public:
  Handle() = default;
  // Opens a database file; create allows a new file. Sets WAL mode and the busy timeout, so
  // other programs can use the same file at the same time.
  Handle(const std::filesystem::path& file, bool create, bool readOnly = false);
  Handle(Handle&& other) noexcept : db_(other.db_) { other.db_ = nullptr; }
  Handle& operator=(Handle&& other) noexcept;
  ~Handle();

  sqlite3* get() const { return db_; }
  void close();

  // Runs one SQLite statement (already in SQLite's dialect); rows are collected when wanted.
  Recordset run(std::string_view sql, bool collectRows);
  void exec(std::string_view sql) { run(sql, false); }
  // Raises db::Error with the engine's description of the last failure.
  [[noreturn]] void fail(const std::string& context = {}) const;

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace db::sqlite
