#include "db/odbc/OdbcConnection.h"

#include <sqlucode.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <future>

#include "core/Numeric.h"
#include "db/Wait.h"
#include "db/odbc/Utf16.h"

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the wide ODBC calls take UTF-16 text");

namespace db::odbc {

namespace {

SQLWCHAR* wide(std::u16string& text) { return reinterpret_cast<SQLWCHAR*>(text.data()); }

bool succeeded(SQLRETURN rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }

// Text the driver wrote into a zeroed buffer. The length it reports can count the bytes of a
// narrow driver's text rather than UTF-16 units, so the text ends at the first NUL.
std::string textOf(std::u16string buffer, SQLSMALLINT reportedLength) {
  buffer.resize(std::min<size_t>(std::max<SQLSMALLINT>(reportedLength, 0), buffer.size() - 1));
  buffer.resize(std::min(buffer.size(), buffer.find(u'\0')));
  return toUtf8(buffer);
}

struct Diagnostic {
  std::string states;      // the SQLSTATEs of all records, e.g. "08S01, 08001"
  std::string message;     // the messages of all records
  int nativeError = 0;     // the first record's number, or the deadlock's wherever it stands
  std::string firstState;  // the first record's SQLSTATE
};

Diagnostic diagnose(SQLSMALLINT handleType, SQLHANDLE handle) {
  Diagnostic result;
  for (SQLSMALLINT record = 1;; ++record) {
    SQLWCHAR state[6] = {};
    SQLINTEGER nativeError = 0;
    std::u16string message(1024, u'\0');
    SQLSMALLINT length = 0;
    SQLRETURN rc = SQLGetDiagRecW(handleType, handle, record, state, &nativeError, wide(message),
                                  static_cast<SQLSMALLINT>(message.size()), &length);
    if (!succeeded(rc)) break;
    std::string code = toUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(state), 5));
    if (record == 1) {
      result.firstState = code;
      result.nativeError = nativeError;
    }
    if (nativeError == Error::kDeadlockVictim) result.nativeError = nativeError;
    if (result.states.find(code) == std::string::npos) result.states += (result.states.empty() ? "" : ", ") + code;
    std::string text = textOf(message, length);
    if (!text.empty() && result.message.find(text) == std::string::npos)
      result.message += (result.message.empty() ? "" : "; ") + text;
  }
  if (result.states.empty()) result.states = result.firstState = "HY000";
  if (result.message.empty()) result.message = "ODBC 驱动没有给出说明";
  return result;
}

// The driver's description followed by its state: "...Invalid object name 'x'.（状态 42S02）".
Error errorOf(const Diagnostic& d) {
  return Error(d.message + "（状态 " + d.states + "）", d.nativeError, d.firstState);
}

bool connectionLost(const Diagnostic& d) { return d.firstState.rfind("08", 0) == 0; }

// Runs a call that may wait for another program's lock. With a wait observer installed the call
// runs on a thread of its own and, once it has taken a second, the waiting thread reports the
// wait, as the embedded engine does.
template <class Work>
auto watched(Work&& work) -> decltype(work()) {
  if (!waitObserved()) return work();
  auto task = std::async(std::launch::async, std::forward<Work>(work));
  if (task.wait_for(std::chrono::seconds(1)) == std::future_status::ready) return task.get();
  reportWait(true);
  struct EndOfWait {
    ~EndOfWait() { reportWait(false); }
  } endOfWait;
  task.wait();
  return task.get();
}

bool isFloating(SQLSMALLINT type) { return type == SQL_FLOAT || type == SQL_DOUBLE; }
bool isDecimal(SQLSMALLINT type) { return type == SQL_DECIMAL || type == SQL_NUMERIC; }

SQLRETURN setAutocommit(SQLHDBC connection, SQLULEN mode) {
  return SQLSetConnectAttr(connection, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(mode), 0);
}

}  // namespace

// One statement handle, freed on every way out; its failures go through the connection.
class Statement {
 public:
  explicit Statement(OdbcConnection& owner) : owner_(owner) {
    if (!succeeded(SQLAllocHandle(SQL_HANDLE_STMT, owner.connection_, &handle_))) {
      handle_ = SQL_NULL_HSTMT;
      owner.fail(SQL_HANDLE_DBC, owner.connection_);
    }
  }
  ~Statement() { SQLFreeHandle(SQL_HANDLE_STMT, handle_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  SQLHSTMT get() const { return handle_; }
  void check(SQLRETURN rc) const { owner_.check(rc, SQL_HANDLE_STMT, handle_); }

  // The text of a field, read in pieces so that long text arrives whole.
  Field readText(SQLUSMALLINT column) const {
    std::u16string text;
    char16_t buffer[2048];
    const SQLLEN bufferBytes = sizeof(buffer);
    for (;;) {
      SQLLEN indicator = 0;
      SQLRETURN rc = SQLGetData(handle_, column, SQL_C_WCHAR, buffer, bufferBytes, &indicator);
      if (rc == SQL_NO_DATA) break;  // the previous piece was the last
      check(rc);
      if (indicator == SQL_NULL_DATA) return std::nullopt;
      bool full = indicator == SQL_NO_TOTAL || indicator >= bufferBytes - static_cast<SQLLEN>(sizeof(char16_t));
      size_t units = full ? std::size(buffer) - 1 : static_cast<size_t>(indicator) / sizeof(char16_t);
      text.append(buffer, units);
      if (rc == SQL_SUCCESS || !full) break;
    }
    return toUtf8(text);
  }

  template <class Number>
  std::optional<Number> readNumber(SQLUSMALLINT column, SQLSMALLINT cType) const {
    Number value = 0;
    SQLLEN indicator = 0;
    check(SQLGetData(handle_, column, cType, &value, sizeof(value), &indicator));
    if (indicator == SQL_NULL_DATA) return std::nullopt;
    return value;
  }

  Field readField(SQLUSMALLINT column, SQLSMALLINT type) const {
    if (type == SQL_REAL) {
      auto value = readNumber<float>(column, SQL_C_FLOAT);
      return value ? Field(realText(*value)) : std::nullopt;
    }
    if (isFloating(type)) {
      auto value = readNumber<double>(column, SQL_C_DOUBLE);
      return value ? Field(core::formatNumber(*value)) : std::nullopt;
    }
    Field text = readText(column);
    if (text && isDecimal(type)) return plainDecimal(*text);
    return text;
  }

  Recordset readRows(SQLSMALLINT columnCount) const {
    std::vector<std::string> names;
    std::vector<SQLSMALLINT> types;
    for (SQLUSMALLINT c = 1; c <= static_cast<SQLUSMALLINT>(columnCount); ++c) {
      std::u16string name(256, u'\0');
      SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
      SQLULEN size = 0;
      check(SQLDescribeColW(handle_, c, wide(name), static_cast<SQLSMALLINT>(name.size()), &nameLength, &type, &size,
                            &digits, &nullable));
      names.push_back(textOf(name, nameLength));
      types.push_back(type);
    }
    Recordset rows(names);
    for (;;) {
      SQLRETURN rc = SQLFetch(handle_);
      if (rc == SQL_NO_DATA) break;
      check(rc);
      Row row;
      for (SQLUSMALLINT c = 1; c <= static_cast<SQLUSMALLINT>(columnCount); ++c)
        row.push_back(readField(c, types[c - 1]));
      rows.appendRow(std::move(row));
    }
    return rows;
  }

 private:
  OdbcConnection& owner_;
  SQLHSTMT handle_ = SQL_NULL_HSTMT;
};

std::string plainDecimal(std::string_view text) {
  std::string out(text);
  if (out.find('.') != std::string::npos && out.find_first_of("eE") == std::string::npos) {
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
  }
  bool negative = !out.empty() && out.front() == '-';
  if (out.size() > (negative ? 1u : 0u) && out[negative ? 1 : 0] == '.') out.insert(negative ? 1 : 0, "0");
  if (out == "-0" || out == "-" || out.empty()) out = "0";
  return out;
}

std::string realText(float value) {
  // The shortest text that reads back as the same float, then written as every number is.
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer) - 1, value);
  if (error != std::errc()) return core::formatNumber(value);
  *end = '\0';
  return core::formatNumber(std::strtod(buffer, nullptr));
}

OdbcConnection::OdbcConnection(std::string driverConnectionString, std::string catalog, std::string serverName,
                               int loginTimeoutSeconds, Translation translation)
    : connectionString_(std::move(driverConnectionString)),
      catalog_(std::move(catalog)),
      serverName_(std::move(serverName)),
      loginTimeoutSeconds_(loginTimeoutSeconds),
      translation_(std::move(translation)) {
  if (!succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment_))) {
    environment_ = SQL_NULL_HENV;
    throw Error("无法初始化 ODBC 环境（unixODBC 是否已安装？）");
  }
  try {
    check(SQLSetEnvAttr(environment_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0),
          SQL_HANDLE_ENV, environment_);
    connect();
  } catch (...) {
    SQLFreeHandle(SQL_HANDLE_ENV, environment_);
    throw;
  }
}

void OdbcConnection::connect() {
  SQLHDBC handle = SQL_NULL_HDBC;
  if (!succeeded(SQLAllocHandle(SQL_HANDLE_DBC, environment_, &handle))) fail(SQL_HANDLE_ENV, environment_);
  connection_ = handle;
  // Every way out below either keeps a connected handle or frees it.
  auto refuse = [this](const std::string& prefix) {
    // The connection string holds the password: the message names the server only.
    Diagnostic d = diagnose(SQL_HANDLE_DBC, connection_);
    SQLFreeHandle(SQL_HANDLE_DBC, connection_);
    connection_ = SQL_NULL_HDBC;
    throw Error(prefix + "（状态 " + d.states + "）: " + d.message, d.nativeError, d.firstState);
  };
  const std::string refused = "无法连接数据库服务器“" + serverName_ + "”";
  if (!succeeded(SQLSetConnectAttr(connection_, SQL_ATTR_LOGIN_TIMEOUT,
                                   reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(loginTimeoutSeconds_)), 0)))
    refuse(refused);
  std::u16string text = toUtf16(connectionString_);
  SQLSMALLINT outLength = 0;
  if (!succeeded(SQLDriverConnectW(connection_, nullptr, wide(text), static_cast<SQLSMALLINT>(text.size()), nullptr, 0,
                                   &outLength, SQL_DRIVER_NOPROMPT)))
    refuse(refused);
  reopen_ = false;
  inTransaction_ = false;
}

void OdbcConnection::disconnect() {
  if (connection_ == SQL_NULL_HDBC) return;
  if (succeeded(SQLDisconnect(connection_))) {
    SQLFreeHandle(SQL_HANDLE_DBC, connection_);
  } else {
    // A driver that still counts a transaction refuses to let go; it is asked again at the end.
    abandoned_.push_back(connection_);
  }
  connection_ = SQL_NULL_HDBC;
}

OdbcConnection::~OdbcConnection() {
  if (inTransaction_ && connection_ != SQL_NULL_HDBC) SQLEndTran(SQL_HANDLE_DBC, connection_, SQL_ROLLBACK);
  disconnect();
  for (SQLHDBC handle : abandoned_) {
    SQLDisconnect(handle);
    SQLFreeHandle(SQL_HANDLE_DBC, handle);
  }
  SQLFreeHandle(SQL_HANDLE_ENV, environment_);
}

void OdbcConnection::fail(SQLSMALLINT handleType, SQLHANDLE handle) {
  Diagnostic d = diagnose(handleType, handle);
  if (connectionLost(d) || connectionDead()) reopen_ = true;
  throw errorOf(d);
}

bool OdbcConnection::connectionDead() const {
  // A driver that does not know the attribute answers with an error: the session counts as alive.
  SQLUINTEGER dead = SQL_CD_FALSE;
  SQLRETURN rc = SQLGetConnectAttr(connection_, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr);
  return succeeded(rc) && dead == SQL_CD_TRUE;
}

void OdbcConnection::check(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle) {
  if (!succeeded(rc)) fail(handleType, handle);
}

void OdbcConnection::ensureOpen() {
  if (connection_ != SQL_NULL_HDBC && !reopen_) return;
  // Inside a transaction the work so far is gone with the session: the action fails as a whole.
  if (inTransaction_) throw Error("与数据库服务器“" + serverName_ + "”的连接已断开，本次操作没有完成");
  disconnect();
  try {
    connect();
  } catch (const Error& e) {
    reopen_ = true;
    throw Error("与数据库服务器“" + serverName_ + "”的连接已断开，重新连接失败: " + e.what(), e.nativeError, e.state);
  }
}

std::vector<std::string> OdbcConnection::statementsOf(std::string_view sql) {
  if (!translation_) return {std::string(sql)};
  return translation_(sql, *this);
}

Recordset OdbcConnection::runOne(const std::string& sql, bool collectRows) {
  Statement statement(*this);
  std::u16string text = toUtf16(sql);
  return watched([&] {
    SQLRETURN rc = SQLExecDirectW(statement.get(), wide(text), static_cast<SQLINTEGER>(text.size()));
    Recordset result;
    for (;;) {
      // SQL_NO_DATA: a statement that touched no row, or none left in the batch.
      if (rc != SQL_NO_DATA) {
        statement.check(rc);
        SQLSMALLINT columns = 0;
        statement.check(SQLNumResultCols(statement.get(), &columns));
        if (columns > 0 && collectRows) result = statement.readRows(columns);
      }
      rc = SQLMoreResults(statement.get());
      if (rc == SQL_NO_DATA) break;
    }
    return result;
  });
}

Recordset OdbcConnection::run(std::string_view sql, bool collectRows) {
  ensureOpen();
  Recordset result;
  for (const auto& statement : statementsOf(sql)) {
    Recordset rows = runOne(statement, collectRows);
    if (rows.columnCount() > 0) result = std::move(rows);
  }
  return result;
}

void OdbcConnection::execute(std::string_view sql) { run(sql, false); }

Recordset OdbcConnection::query(std::string_view sql) { return run(sql, true); }

void OdbcConnection::appendRow(std::string_view table, const Row& values) {
  ensureOpen();
  std::string sql = "insert into " + std::string(table) + " values(";
  for (size_t i = 0; i < values.size(); ++i) sql += i ? ",?" : "?";
  sql += ")";
  auto statements = statementsOf(sql);
  Statement statement(*this);
  std::u16string text = toUtf16(statements.empty() ? sql : statements.front());
  statement.check(SQLPrepareW(statement.get(), wide(text), static_cast<SQLINTEGER>(text.size())));
  std::vector<std::u16string> texts(values.size());
  std::vector<SQLLEN> indicators(values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    if (values[i]) {
      texts[i] = toUtf16(*values[i]);
      indicators[i] = static_cast<SQLLEN>(texts[i].size() * sizeof(char16_t));
    } else {
      indicators[i] = SQL_NULL_DATA;
    }
    // Beyond 4000 characters SQL Server takes the text as nvarchar(max).
    SQLSMALLINT type = texts[i].size() > 4000 ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
    SQLULEN size = std::max<SQLULEN>(texts[i].size(), 1);
    SQLLEN bufferBytes = static_cast<SQLLEN>((texts[i].size() + 1) * sizeof(char16_t));
    statement.check(SQLBindParameter(statement.get(), static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_WCHAR,
                                     type, size, 0, wide(texts[i]), bufferBytes, &indicators[i]));
  }
  SQLRETURN rc = watched([&] { return SQLExecute(statement.get()); });
  if (rc != SQL_NO_DATA) statement.check(rc);
}

void OdbcConnection::begin() {
  if (inTransaction_) throw Error("已有一个事务尚未结束，不能再开始新的事务");
  ensureOpen();
  check(setAutocommit(connection_, SQL_AUTOCOMMIT_OFF), SQL_HANDLE_DBC, connection_);
  inTransaction_ = true;
}

void OdbcConnection::endTransaction(SQLSMALLINT completion) {
  if (!inTransaction_) throw Error("没有正在进行的事务");
  if (connection_ == SQL_NULL_HDBC) {
    inTransaction_ = false;
    throw Error("与数据库服务器“" + serverName_ + "”的连接已断开");
  }
  SQLRETURN rc = watched([&] { return SQLEndTran(SQL_HANDLE_DBC, connection_, completion); });
  if (!succeeded(rc)) {
    // A failed commit leaves the transaction open, so the guard's rollback still ends it.
    if (completion == SQL_COMMIT) fail(SQL_HANDLE_DBC, connection_);
    // A failed rollback ends the transaction all the same (a server that chose the transaction
    // as a deadlock victim has already rolled it back, a lost session takes it along). Back to
    // statements that commit on their own (FreeTDS rolls back whatever is left as it switches);
    // a session that refuses even that is opened anew at the next action, so the next action
    // does not find a transaction left over.
    Diagnostic d = diagnose(SQL_HANDLE_DBC, connection_);
    inTransaction_ = false;
    bool autocommit = succeeded(setAutocommit(connection_, SQL_AUTOCOMMIT_ON));
    if (!autocommit || connectionLost(d) || connectionDead()) reopen_ = true;
    throw errorOf(d);
  }
  inTransaction_ = false;
  if (!succeeded(setAutocommit(connection_, SQL_AUTOCOMMIT_ON))) {
    reopen_ = true;
    fail(SQL_HANDLE_DBC, connection_);
  }
}

void OdbcConnection::commit() { endTransaction(SQL_COMMIT); }
void OdbcConnection::rollback() { endTransaction(SQL_ROLLBACK); }

}  // namespace db::odbc
