#pragma once
// A connection through ODBC (unixODBC). Statements go to the data source as they are, in its own
// dialect; text travels as UTF-16 through the wide calls.
#include <sql.h>
#include <sqlext.h>

#include <string>
#include <string_view>

#include "db/Connection.h"

namespace db::odbc {

class OdbcConnection : public Connection {
 public:
  // driverConnectionString goes to the driver manager as it is (it may hold a password);
  // serverName names the data source in messages, which never show the connection string.
  // A data source that does not answer fails after loginTimeoutSeconds.
  OdbcConnection(std::string_view driverConnectionString, std::string catalog, std::string serverName,
                 int loginTimeoutSeconds);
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
  void begin() override;
  void commit() override;
  void rollback() override;
  const std::string& catalog() const override { return catalog_; }

 private:
  Recordset run(std::string_view sql, bool collectRows);
  void endTransaction(SQLSMALLINT completion);

  std::string catalog_;
  std::string serverName_;
  SQLHENV environment_ = SQL_NULL_HENV;
  SQLHDBC connection_ = SQL_NULL_HDBC;
  bool connected_ = false;
  bool inTransaction_ = false;
};

// A decimal text as the program writes numbers: no trailing zeros after the point, no point
// without decimals ("47.500" -> "47.5", "47.000" -> "47", ".5" -> "0.5", "-0.00" -> "0").
std::string plainDecimal(std::string_view text);

}  // namespace db::odbc
