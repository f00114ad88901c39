/*
 * Wraps a SQLite database handle: it opens a file in one of three modes, runs statement text one
 * statement at a time into a Recordset, and turns result codes into messages through describe. A
 * thread-local wait state is shared by the busy handler waitForLock and WaitScope. The handler
 * starts timing on the first retry and reports a wait once it passes a second. WaitScope's
 * destructor reports the end of that wait, and run holds one for its whole length. Failures raise
 * db::Error, and a handle that fails to open is closed first.
 */
#include "db/Sqlite.h"

#include <chrono>
#include <thread>

#include "core/Numeric.h"
#include "db/Error.h"
#include "db/Wait.h"

namespace db {

namespace {

// The wait of this thread's current statement.
struct WaitState {
  // Set on the first retry of each lock wait, so the second is measured from there.
  std::chrono::steady_clock::time_point start;
  bool reported = false;
};
// Thread-local, so connections on different threads time and report their own waits.
thread_local WaitState waitState;

// SQLite calls this while another connection holds the lock: wait without limit, as SQL Server
// does, and report a wait that lasts more than a second.
int waitForLock(void*, int attempt) {
  auto now = std::chrono::steady_clock::now();
  if (attempt == 0) waitState.start = now;
  if (!waitState.reported && now - waitState.start >= std::chrono::seconds(1)) {
    waitState.reported = true;
    reportWait(true);
  }
  // Backs off from 1 ms (attempt 0) to 10 ms (attempt 9), then 20 ms each time. Returning 1 tells
  // SQLite to retry, so the wait never gives up.
  std::this_thread::sleep_for(std::chrono::milliseconds(attempt < 10 ? 1 + attempt : 20));
  return 1;
}

}  // namespace

}  // namespace db

namespace db::sqlite {

WaitScope::~WaitScope() {
  if (waitState.reported) {
    waitState.reported = false;
    reportWait(false);
  }
}

std::string describe(int resultCode, std::string_view engineText) {
  const char* text = nullptr;
  // Masking turns an extended code into its primary one, e.g. SQLITE_IOERR_READ (266) & 0xff = 10
  // = SQLITE_IOERR.
  switch (resultCode & 0xff) {
    case SQLITE_NOTADB:
      text = "不是数据库文件";
      break;
    case SQLITE_CORRUPT:
      text = "数据库文件已损坏";
      break;
    case SQLITE_BUSY:
      text = "数据库被其他程序锁定";
      break;
    case SQLITE_LOCKED:
      text = "数据表被锁定";
      break;
    case SQLITE_CANTOPEN:
      text = "无法打开数据库文件";
      break;
    case SQLITE_READONLY:
      text = "数据库文件只读，不能写入";
      break;
    case SQLITE_PERM:
      text = "没有访问数据库文件的权限";
      break;
    case SQLITE_IOERR:
      text = "读写数据库文件出错";
      break;
    case SQLITE_FULL:
      text = "磁盘已满";
      break;
    case SQLITE_NOMEM:
      text = "内存不足";
      break;
    case SQLITE_CONSTRAINT:
      text = "数据违反约束";
      break;
    case SQLITE_TOOBIG:
      text = "数据过大";
      break;
    case SQLITE_MISMATCH:
      text = "数据类型不符";
      break;
    case SQLITE_RANGE:
      text = "参数个数不符";
      break;
    case SQLITE_INTERRUPT:
      text = "操作被中断";
      break;
    case SQLITE_PROTOCOL:
      text = "数据库锁协议出错";
      break;
    case SQLITE_ERROR:
      text = "SQL 语句错误";
      break;
    default:
      break;
  }
  std::string engine(engineText.empty() ? sqlite3_errstr(resultCode) : std::string(engineText));
  // A code with no entry gives the engine text alone.
  return text ? std::string(text) + " (" + engine + ")" : engine;
}

Handle::Handle(const std::filesystem::path& file, bool create, bool readOnly) {
  open(file, create, readOnly ? Mode::ReadOnly : Mode::Shared);
}

Handle Handle::plain(const std::filesystem::path& file) {
  Handle handle;
  handle.open(file, false, Mode::Plain);
  return handle;
}

void Handle::open(const std::filesystem::path& file, bool create, Mode mode) {
  // SQLITE_OPEN_CREATE is added only in Shared mode, so ReadOnly and Plain never make a new file.
  int flags = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
  if (create && mode == Mode::Shared) flags |= SQLITE_OPEN_CREATE;
  // NOMUTEX drops SQLite's lock on the connection, so one Handle must not be used by two threads
  // at once.
  flags |= SQLITE_OPEN_NOMUTEX;
  int rc = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    // sqlite3_open_v2 can leave a handle even when it fails, so its message is read before close
    // frees it.
    std::string message = describe(rc, db_ ? sqlite3_errmsg(db_) : "");
    close();
    throw Error("无法打开数据库文件 " + file.string() + ": " + message);
  }
  try {
    if (mode != Mode::Plain) sqlite3_busy_handler(db_, &waitForLock, nullptr);
    if (mode == Mode::Shared) {
      exec("PRAGMA journal_mode=WAL");
      exec("PRAGMA synchronous=FULL");
    }
  } catch (const Error& e) {
    // A file that is not a database fails only here: the handle must not stay open.
    close();
    throw Error("无法打开数据库文件 " + file.string() + ": " + e.what());
  }
}

Handle& Handle::operator=(Handle&& other) noexcept {
  // Without this check, close would free the handle that is being moved in.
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
  std::string message = db_ ? describe(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_)) : "数据库未打开";
  throw Error(context.empty() ? message : context + ": " + message);
}

Recordset Handle::run(std::string_view sql, bool collectRows) {
  if (!db_) throw Error("数据库连接已关闭");
  // Ends any wait report when run returns or throws.
  WaitScope waitScope;
  Recordset result;
  const char* tail = sql.data();
  const char* end = sql.data() + sql.size();
  while (tail < end) {
    sqlite3_stmt* stmt = nullptr;
    const char* next = nullptr;
    // next points just past the statement that was prepared, so each pass takes the following
    // statement.
    if (sqlite3_prepare_v2(db_, tail, static_cast<int>(end - tail), &stmt, &next) != SQLITE_OK) fail();
    tail = next;
    if (!stmt) continue;  // blank text or a comment
    int columns = sqlite3_column_count(stmt);
    // Only a statement with columns replaces result, so in "create ...; select ..." the select's
    // rows are returned. A later select with no rows still replaces earlier rows.
    bool keep = collectRows && columns > 0;
    if (keep) {
      std::vector<std::string> names;
      for (int c = 0; c < columns; ++c) names.emplace_back(sqlite3_column_name(stmt, c));
      result = Recordset(std::move(names));
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      // Rows that are not kept are still stepped through, so the statement runs to its end.
      if (!keep) continue;
      Row row(columns);
      for (int c = 0; c < columns; ++c) {
        switch (sqlite3_column_type(stmt, c)) {
          // The field is left as Row(columns) made it, which is how NULL is carried.
          case SQLITE_NULL:
            break;
          case SQLITE_FLOAT:
            row[c] = core::formatNumber(sqlite3_column_double(stmt, c));
            break;
          default: {
            // Integers, text and blobs arrive as text. The length comes from sqlite3_column_bytes,
            // called after the text, so NUL bytes are kept.
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            row[c] = std::string(text, sqlite3_column_bytes(stmt, c));
          }
        }
      }
      result.appendRow(std::move(row));
    }
    if (rc != SQLITE_DONE) {
      // The message is read before finalize, so it describes the failed step.
      std::string message = describe(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_));
      sqlite3_finalize(stmt);
      throw Error(message);
    }
    sqlite3_finalize(stmt);
  }
  return result;
}

}  // namespace db::sqlite
