#pragma once
// The program's database connection. Statements are written in SQL Server's dialect; the engine
// behind the connection runs them as they are or translates them.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/Error.h"
#include "db/Recordset.h"

namespace db {

class Connection {
 public:
  virtual ~Connection() = default;

  // Runs one or more statements separated by ';' and discards any rows.
  virtual void execute(std::string_view sql) = 0;
  // Runs a query and returns all its rows.
  virtual Recordset query(std::string_view sql) = 0;
  // Appends a row to a table: one value per column in the table's column order (the
  // auto-numbered key of a table that has one is skipped).
  virtual void appendRow(std::string_view table, const Row& values) = 0;

  virtual void begin() = 0;
  virtual void commit() = 0;
  virtual void rollback() = 0;

  // The database this connection works on ("zaz", "master").
  virtual const std::string& catalog() const = 0;
  // Whether the statements go to a server (whose text literals the maintenance statements write
  // as N'…', see db::quote) rather than to the embedded engine.
  virtual bool isServer() const { return false; }
};

// The parts of a connection string the system uses.
struct ConnectionSettings {
  static constexpr int kDefaultPort = 1433;
  static constexpr const char* kDefaultTdsVersion = "7.4";
  static constexpr int kDefaultLoginTimeoutSeconds = 5;

  std::string catalog;   // Initial Catalog
  std::string server;    // Data Source; empty selects the embedded engine
  std::string user;      // User ID
  std::string password;  // password / Pwd
  // How a SQL Server is reached (ignored by the embedded engine).
  int port = kDefaultPort;                                // Port
  std::string tdsVersion = kDefaultTdsVersion;            // TDS_Version
  int loginTimeoutSeconds = kDefaultLoginTimeoutSeconds;  // Connect Timeout
};

// Reads the system's connection string ("Provider=SQLOLEDB.1;User ID=sa;password=...;..."). A
// value in double or single quotes runs to its closing quote (a doubled quote stands for one), so
// it may hold ';', blanks at either end and anything else.
ConnectionSettings parseConnectionString(std::string_view text);
// A value as the system's connection string writes it: as it is, or in double quotes when it
// holds ';', a quote or blanks at either end.
std::string connectionStringValue(std::string_view value);

// Opens a connection string of the system. An empty Data Source opens the embedded engine, whose
// databases live in the folder dataPath; any other names a SQL Server, reached through ODBC with
// the FreeTDS driver (db/odbc).
std::unique_ptr<Connection> open(std::string_view connectionString, const std::filesystem::path& dataPath);

// What the teacher reads when a server chose the action as a deadlock victim twice.
inline constexpr const char* kDeadlockMessage = "数据库死锁，请重试";

// Runs a teacher's action that writes in one transaction. A server that ends a deadlock by
// rolling back one of the transactions (error 1205) has undone the whole action, so it runs once
// more from the start; a second deadlock is reported as kDeadlockMessage with the server's
// description, no longer as a deadlock, so that an enclosing retry does not run it again.
template <class Action>
auto retryOnDeadlock(Action&& action) -> decltype(action()) {
  try {
    return action();
  } catch (const Error& e) {
    if (!e.isDeadlock()) throw;
  }
  try {
    return action();
  } catch (const Error& e) {
    if (!e.isDeadlock()) throw;
    throw Error(std::string(kDeadlockMessage) + ": " + e.what(), 0, e.state);
  }
}

// Rolls back unless committed: the guard of every action that must be all-or-nothing.
class Transaction {
 public:
  explicit Transaction(Connection& connection) : connection_(connection) { connection_.begin(); }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  ~Transaction() {
    if (!done_) {
      try {
        connection_.rollback();
      } catch (...) {
      }
    }
  }
  void commit() {
    connection_.commit();
    done_ = true;
  }

 private:
  Connection& connection_;
  bool done_ = false;
};

}  // namespace db
