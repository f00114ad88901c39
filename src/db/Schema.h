#pragma once
// The tables of the database zaz, described once, and its standard data. The description is
// rendered for the embedded engine (SQLite) and for a SQL Server (T-SQL), see db/SchemaDdl.h.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "db/Connection.h"

namespace db {

inline constexpr const char* kDatabaseVersion = "V5.16";

// What a column of the contract holds. Every value is written as text by the programs; the kind
// says how each engine stores and compares it.
enum class ColumnKind {
  Code,    // codes (company, order number, product): letter case and trailing blanks ignored
  Text,    // any other text, numbers written as text included
  Number,  // summed, compared or ordered without converting; the empty text reads as 0
  Key,     // the auto-numbered key of a table
};

struct ContractColumn {
  std::string name;
  ColumnKind kind;
  // The widest value, in characters, that the console, the standard data and the ready-made
  // files write (a server's nvarchar length); 0 for numbers and keys.
  int width;
};

// The tables of the database contract with their columns in contract order. The companies'
// programs share these tables, so their names and column order never change.
struct ContractTable {
  std::string name;
  std::vector<ContractColumn> described;
  std::vector<std::string> columns;
  // The columns that hold codes (company, order number, product): compared without regard to
  // letter case or trailing blanks.
  std::vector<std::string> codeColumns;
};
const std::vector<ContractTable>& contractTables();
// Whether a column of some contract table holds codes.
bool isCodeColumn(std::string_view name);

// The triggers (SQLite statements, CREATE TRIGGER IF NOT EXISTS) that store the values of a
// table's code columns without trailing blanks, whichever program writes them; empty for a table
// without code columns. Built-in SQLite only, so any SQLite client can still open the file.
struct Trigger {
  std::string name;
  std::string sql;
};
std::vector<Trigger> codeTriggers(const ContractTable& table);

// The indexes the console's lookups use (SQLite statements, CREATE INDEX IF NOT EXISTS): orders
// by number and by year, market and product, and the yearly rows of the meeting and report
// tables by year and market or company. They change nothing for the companies' programs.
struct Index {
  std::string name;
  std::string table;
  std::vector<std::string> columns;
  std::string sql;
};
const std::vector<Index>& contractIndexes();

// The teacher's password of a new standard database; it is stored as a hash at the first login.
inline constexpr const char* kDefaultTeacherPassword = "1";
// The width of 密码 on a server: the longest password hash the console stores.
inline constexpr int kPasswordWidth = 128;

// The 27 point values of a new standard database's score rules, in column order.
const std::vector<std::string>& standardScorePoints();

// Creates every table of zaz on an empty database: the embedded rendering on the embedded engine,
// the server's rendering on a server (engineIsServer).
void createSchema(Connection& connection, bool engineIsServer);
// The same on the embedded engine.
void createSchema(Connection& connection);
// Writes the standard data: parameters, score rules, market order, the teacher's row.
void insertStandardData(Connection& connection);

// Creates a new database with the schema and the standard data on the embedded server whose
// folder is dataPath (master is created when missing).
void createStandardDatabase(const std::filesystem::path& dataPath, const std::string& name = "zaz");

}  // namespace db
