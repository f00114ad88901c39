#include "db/odbc/OdbcConnection.h"

#include <sqlucode.h>

#include <vector>

#include "core/Numeric.h"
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
  std::string states;   // the SQLSTATEs of all records, e.g. "08S01, 08001"
  std::string message;  // the messages of all records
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
    if (result.states.find(code) == std::string::npos) result.states += (result.states.empty() ? "" : ", ") + code;
    std::string text = textOf(message, length);
    if (!text.empty() && result.message.find(text) == std::string::npos)
      result.message += (result.message.empty() ? "" : "; ") + text;
  }
  if (result.states.empty()) result.states = "HY000";
  if (result.message.empty()) result.message = "ODBC 驱动没有给出说明";
  return result;
}

// The driver's description followed by its state: "...Invalid object name 'x'.（状态 42S02）".
[[noreturn]] void fail(SQLSMALLINT handleType, SQLHANDLE handle) {
  Diagnostic d = diagnose(handleType, handle);
  throw Error(d.message + "（状态 " + d.states + "）");
}

void check(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle) {
  if (!succeeded(rc)) fail(handleType, handle);
}

// One statement handle, freed on every way out.
class Statement {
 public:
  explicit Statement(SQLHDBC connection) {
    if (!succeeded(SQLAllocHandle(SQL_HANDLE_STMT, connection, &handle_))) fail(SQL_HANDLE_DBC, connection);
  }
  ~Statement() { SQLFreeHandle(SQL_HANDLE_STMT, handle_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  SQLHSTMT get() const { return handle_; }
  void check(SQLRETURN rc) const { odbc::check(rc, SQL_HANDLE_STMT, handle_); }

 private:
  SQLHSTMT handle_ = SQL_NULL_HSTMT;
};

bool isFloating(SQLSMALLINT type) { return type == SQL_FLOAT || type == SQL_REAL || type == SQL_DOUBLE; }
bool isDecimal(SQLSMALLINT type) { return type == SQL_DECIMAL || type == SQL_NUMERIC; }

// The text of a field, read in pieces so that long text arrives whole.
Field readText(const Statement& statement, SQLUSMALLINT column) {
  std::u16string text;
  char16_t buffer[2048];
  const SQLLEN bufferBytes = sizeof(buffer);
  for (;;) {
    SQLLEN indicator = 0;
    SQLRETURN rc = SQLGetData(statement.get(), column, SQL_C_WCHAR, buffer, bufferBytes, &indicator);
    if (rc == SQL_NO_DATA) break;  // the previous piece was the last
    statement.check(rc);
    if (indicator == SQL_NULL_DATA) return std::nullopt;
    bool full = indicator == SQL_NO_TOTAL || indicator >= bufferBytes - static_cast<SQLLEN>(sizeof(char16_t));
    size_t units = full ? std::size(buffer) - 1 : static_cast<size_t>(indicator) / sizeof(char16_t);
    text.append(buffer, units);
    if (rc == SQL_SUCCESS || !full) break;
  }
  return toUtf8(text);
}

Field readField(const Statement& statement, SQLUSMALLINT column, SQLSMALLINT type) {
  if (isFloating(type)) {
    double value = 0;
    SQLLEN indicator = 0;
    statement.check(SQLGetData(statement.get(), column, SQL_C_DOUBLE, &value, sizeof(value), &indicator));
    if (indicator == SQL_NULL_DATA) return std::nullopt;
    return core::formatNumber(value);
  }
  Field text = readText(statement, column);
  if (text && isDecimal(type)) return plainDecimal(*text);
  return text;
}

Recordset readRows(const Statement& statement, SQLSMALLINT columnCount) {
  std::vector<std::string> names;
  std::vector<SQLSMALLINT> types;
  for (SQLUSMALLINT c = 1; c <= static_cast<SQLUSMALLINT>(columnCount); ++c) {
    std::u16string name(256, u'\0');
    SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    statement.check(SQLDescribeColW(statement.get(), c, wide(name), static_cast<SQLSMALLINT>(name.size()), &nameLength,
                                    &type, &size, &digits, &nullable));
    names.push_back(textOf(name, nameLength));
    types.push_back(type);
  }
  Recordset rows(names);
  for (;;) {
    SQLRETURN rc = SQLFetch(statement.get());
    if (rc == SQL_NO_DATA) break;
    statement.check(rc);
    Row row;
    for (SQLUSMALLINT c = 1; c <= static_cast<SQLUSMALLINT>(columnCount); ++c)
      row.push_back(readField(statement, c, types[c - 1]));
    rows.appendRow(std::move(row));
  }
  return rows;
}

}  // namespace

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

OdbcConnection::OdbcConnection(std::string_view driverConnectionString, std::string catalog, std::string serverName,
                               int loginTimeoutSeconds)
    : catalog_(std::move(catalog)), serverName_(std::move(serverName)) {
  if (!succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment_)))
    throw Error("无法初始化 ODBC 环境（unixODBC 是否已安装？）");
  check(SQLSetEnvAttr(environment_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0),
        SQL_HANDLE_ENV, environment_);
  check(SQLAllocHandle(SQL_HANDLE_DBC, environment_, &connection_), SQL_HANDLE_ENV, environment_);
  check(SQLSetConnectAttr(connection_, SQL_ATTR_LOGIN_TIMEOUT,
                          reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(loginTimeoutSeconds)), 0),
        SQL_HANDLE_DBC, connection_);
  std::u16string text = toUtf16(driverConnectionString);
  SQLSMALLINT outLength = 0;
  SQLRETURN rc = SQLDriverConnectW(connection_, nullptr, wide(text), static_cast<SQLSMALLINT>(text.size()), nullptr, 0,
                                   &outLength, SQL_DRIVER_NOPROMPT);
  if (!succeeded(rc)) {
    // The connection string holds the password: the message names the server only.
    Diagnostic d = diagnose(SQL_HANDLE_DBC, connection_);
    SQLFreeHandle(SQL_HANDLE_DBC, connection_);
    SQLFreeHandle(SQL_HANDLE_ENV, environment_);
    throw Error("无法连接数据库服务器“" + serverName_ + "”（状态 " + d.states + "）: " + d.message);
  }
  connected_ = true;
}

OdbcConnection::~OdbcConnection() {
  if (inTransaction_) SQLEndTran(SQL_HANDLE_DBC, connection_, SQL_ROLLBACK);
  if (connected_) SQLDisconnect(connection_);
  SQLFreeHandle(SQL_HANDLE_DBC, connection_);
  SQLFreeHandle(SQL_HANDLE_ENV, environment_);
}

Recordset OdbcConnection::run(std::string_view sql, bool collectRows) {
  Statement statement(connection_);
  std::u16string text = toUtf16(sql);
  SQLRETURN rc = SQLExecDirectW(statement.get(), wide(text), static_cast<SQLINTEGER>(text.size()));
  Recordset result;
  for (;;) {
    // SQL_NO_DATA: a statement that touched no row, or none left in the batch.
    if (rc != SQL_NO_DATA) {
      statement.check(rc);
      SQLSMALLINT columns = 0;
      statement.check(SQLNumResultCols(statement.get(), &columns));
      if (columns > 0 && collectRows) result = readRows(statement, columns);
    }
    rc = SQLMoreResults(statement.get());
    if (rc == SQL_NO_DATA) break;
  }
  return result;
}

void OdbcConnection::execute(std::string_view sql) { run(sql, false); }

Recordset OdbcConnection::query(std::string_view sql) { return run(sql, true); }

void OdbcConnection::appendRow(std::string_view table, const Row& values) {
  std::string sql = "insert into " + std::string(table) + " values(";
  for (size_t i = 0; i < values.size(); ++i) sql += i ? ",?" : "?";
  sql += ")";
  Statement statement(connection_);
  std::u16string text = toUtf16(sql);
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
  SQLRETURN rc = SQLExecute(statement.get());
  if (rc != SQL_NO_DATA) statement.check(rc);
}

void OdbcConnection::begin() {
  if (inTransaction_) throw Error("已有一个事务尚未结束，不能再开始新的事务");
  check(SQLSetConnectAttr(connection_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0),
        SQL_HANDLE_DBC, connection_);
  inTransaction_ = true;
}

void OdbcConnection::endTransaction(SQLSMALLINT completion) {
  if (!inTransaction_) throw Error("没有正在进行的事务");
  // A failed commit leaves the transaction open, so the guard's rollback still ends it.
  check(SQLEndTran(SQL_HANDLE_DBC, connection_, completion), SQL_HANDLE_DBC, connection_);
  inTransaction_ = false;
  check(SQLSetConnectAttr(connection_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0),
        SQL_HANDLE_DBC, connection_);
}

void OdbcConnection::commit() { endTransaction(SQL_COMMIT); }
void OdbcConnection::rollback() { endTransaction(SQL_ROLLBACK); }

}  // namespace db::odbc
