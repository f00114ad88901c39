#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "db/Connection.h"
#include "db/EmbeddedServer.h"
#include "db/SqlTokens.h"
#include "db/Sqlite.h"

namespace db::embedded {

// A connection to one database of the embedded engine. Statements in SQL Server's dialect are
// translated; the server's maintenance statements are carried out on the database folder.
class EmbeddedConnection : public Connection {
 public:
  EmbeddedConnection(const std::filesystem::path& dataPath, std::string catalog);
  ~EmbeddedConnection() override;

  void execute(std::string_view sql) override;
  Recordset query(std::string_view sql) override;
  void appendRow(std::string_view table, const Row& values) override;
  void begin() override;
  void commit() override;
  void rollback() override;
  const std::string& catalog() const override { return catalog_; }

 private:
  Recordset run(std::string_view sql, bool collectRows);
  // Carries out a BACKUP, RESTORE, CREATE, DROP or ALTER DATABASE ... MODIFY NAME statement
  // (see Server::swap); false for any other.
  bool maintenance(const std::vector<Token>& statement, Recordset& result);
  std::vector<std::string> autoNumberedColumns(const std::string& table);

  Server server_;
  std::string catalog_;
  std::filesystem::path file_;
  sqlite::Handle handle_;
  std::map<std::string, std::vector<std::string>> autoNumbered_;
  // One prepared insert per table for appendRow, so appending many rows compiles it once.
  std::map<std::string, sqlite3_stmt*> appendStatements_;
};

}  // namespace db::embedded
