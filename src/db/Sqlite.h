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
  // Opens a database file; create allows a new file. Sets WAL mode, durable commits and a wait
  // without limit for other programs' locks, so other programs can use the same file at the same
  // time.
  Handle(const std::filesystem::path& file, bool create, bool readOnly = false);
  // Opens an existing file as it is: its journal mode untouched and no waiting for locks (a lock
  // held by another program fails at once with SQLITE_BUSY).
  static Handle plain(const std::filesystem::path& file);
  Handle(Handle&& other) noexcept : db_(other.db_) { other.db_ = nullptr; }
  Handle& operator=(Handle&& other) noexcept;
  ~Handle();

  sqlite3* get() const { return db_; }
  void close();

  // Runs one SQLite statement (already in SQLite's dialect); rows are collected when wanted.
  Recordset run(std::string_view sql, bool collectRows);
  void exec(std::string_view sql) { run(sql, false); }
  // Raises db::Error with the description of the last failure.
  [[noreturn]] void fail(const std::string& context = {}) const;
  // The primary result code of the last failure (SQLITE_BUSY, ...).
  int lastError() const { return db_ ? sqlite3_errcode(db_) & 0xff : SQLITE_CANTOPEN; }

 private:
  enum class Mode { Shared, ReadOnly, Plain };
  void open(const std::filesystem::path& file, bool create, Mode mode);

  sqlite3* db_ = nullptr;
};

// The teacher's description of an engine failure: a Chinese text for the result code followed by
// the engine's own text, e.g. "不是数据库文件 (file is not a database)".
std::string describe(int resultCode, std::string_view engineText);

// Ends the report of a wait for another program when a statement returns; put one around every
// sqlite3_step outside Handle::run.
class WaitScope {
 public:
  WaitScope() = default;
  WaitScope(const WaitScope&) = delete;
  WaitScope& operator=(const WaitScope&) = delete;
  ~WaitScope();
};

}  // namespace db::sqlite
