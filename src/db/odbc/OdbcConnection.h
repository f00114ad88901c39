#pragma once
// A connection through ODBC (unixODBC). Statements go to the data source as they are, in its own
// dialect; text travels as UTF-16 through the wide calls.
#include <sql.h>
#include <sqlext.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "db/Connection.h"

namespace db::odbc {

class OdbcConnection : public Connection {
 public:
  // Rewrites a batch of the program's statements into the data source's own statements, one per
  // statement. Only the tests set one, to run SQLite behind ODBC; a server receives every
  // statement as the program wrote it.
  using Translation = std::function<std::vector<std::string>(std::string_view batch, OdbcConnection& connection)>;

  // driverConnectionString goes to the driver manager as it is (it may hold a password);
  // serverName names the data source in messages, which never show the connection string.
  // A data source that does not answer fails after loginTimeoutSeconds.
  OdbcConnection(std::string driverConnectionString, std::string catalog, std::string serverName,
                 int loginTimeoutSeconds, Translation translation = {});
  ~OdbcConnection() override;
  OdbcConnection(const OdbcConnection&) = delete;
  OdbcConnection& operator=(const OdbcConnection&) = delete;

  // The whole text goes as one batch; every result is read, so an error in a later statement of
  // the batch is reported too. query returns the last result that has columns.
  void execute(std::string_view sql) override;
  Recordset query(std::string_view sql) override;
  // "insert into <table> values(?,...)" with the values bound as parameters (an identity column
  // is skipped by the server itself).
  void appendRow(std::string_view table, const Row& values) override;
  // A connection the data source dropped is opened again by the next action outside a transaction.
  void begin() override;
  void commit() override;
  void rollback() override;
  const std::string& catalog() const override { return catalog_; }
  bool isServer() const override { return true; }

 private:
  void connect();
  // Ends the session; a handle the driver will not let go is kept until the end.
  void disconnect();
  // Opens the session again when it was dropped or left unusable.
  void ensureOpen();
  void endTransaction(SQLSMALLINT completion);
  Recordset run(std::string_view sql, bool collectRows);
  Recordset runOne(const std::string& sql, bool collectRows);
  std::vector<std::string> statementsOf(std::string_view sql);
  // Throws the diagnostic of a handle as db::Error; a failure of the connection itself (SQLSTATE
  // class 08) marks the session for reopening.
  [[noreturn]] void fail(SQLSMALLINT handleType, SQLHANDLE handle);
  // Whether the driver knows the session to be lost (a server that closed it, say).
  bool connectionDead() const;
  void check(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle);
  friend class Statement;

  std::string connectionString_;  // holds the password: never shown
  std::string catalog_;
  std::string serverName_;
  int loginTimeoutSeconds_;
  Translation translation_;
  SQLHENV environment_ = SQL_NULL_HENV;
  SQLHDBC connection_ = SQL_NULL_HDBC;
  std::vector<SQLHDBC> abandoned_;
  bool inTransaction_ = false;
  bool reopen_ = false;
};

// A decimal text as the program writes numbers: no trailing zeros after the point, no point
// without decimals ("47.500" -> "47.5", "47.000" -> "47", ".5" -> "0.5", "-0.00" -> "0").
std::string plainDecimal(std::string_view text);

// A single-precision number (a server's real) in its own precision: 0.1f is "0.1", not the
// 0.100000001490116 of the same value widened to a double.
std::string realText(float value);

}  // namespace db::odbc
