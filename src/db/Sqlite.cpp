#include "db/Sqlite.h"

#include "core/Numeric.h"
#include "db/Error.h"

namespace db::sqlite {

Handle::Handle(const std::filesystem::path& file, bool create, bool readOnly) {
  int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
  if (create && !readOnly) flags |= SQLITE_OPEN_CREATE;
  flags |= SQLITE_OPEN_NOMUTEX;
  int rc = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    sqlite3_close(db_);
    db_ = nullptr;
    throw Error("无法打开数据库文件 " + file.string() + ": " + message);
  }
  sqlite3_busy_timeout(db_, 10000);
  if (!readOnly) {
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=NORMAL");
  }
}

Handle& Handle::operator=(Handle&& other) noexcept {
  if (this != &other) {
    close();
    db_ = other.db_;
    other.db_ = nullptr;
  }
  return *this;
}

Handle::~Handle() { close(); }

void Handle::close() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void Handle::fail(const std::string& context) const {
  std::string message = db_ ? sqlite3_errmsg(db_) : "数据库未打开";
  throw Error(context.empty() ? message : context + ": " + message);
}

Recordset Handle::run(std::string_view sql, bool collectRows) {
  if (!db_) throw Error("数据库连接已关闭");
  Recordset result;
  const char* tail = sql.data();
  const char* end = sql.data() + sql.size();
  while (tail < end) {
    sqlite3_stmt* stmt = nullptr;
    const char* next = nullptr;
    if (sqlite3_prepare_v2(db_, tail, static_cast<int>(end - tail), &stmt, &next) != SQLITE_OK) fail();
    tail = next;
    if (!stmt) continue;  // blank text or a comment
    int columns = sqlite3_column_count(stmt);
    bool keep = collectRows && columns > 0;
    if (keep) {
      std::vector<std::string> names;
      for (int c = 0; c < columns; ++c) names.emplace_back(sqlite3_column_name(stmt, c));
      result = Recordset(std::move(names));
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      if (!keep) continue;
      Row row(columns);
      for (int c = 0; c < columns; ++c) {
        switch (sqlite3_column_type(stmt, c)) {
          case SQLITE_NULL:
            break;
          case SQLITE_FLOAT:
            row[c] = core::formatNumber(sqlite3_column_double(stmt, c));
            break;
          default: {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            row[c] = std::string(text, sqlite3_column_bytes(stmt, c));
          }
        }
      }
      result.appendRow(std::move(row));
    }
    if (rc != SQLITE_DONE) {
      std::string message = sqlite3_errmsg(db_);
      sqlite3_finalize(stmt);
      throw Error(message);
    }
    sqlite3_finalize(stmt);
  }
  return result;
}

}  // namespace db::sqlite
