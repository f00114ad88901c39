#pragma once
// Translation of the SQL Server constructs the statements use into SQLite's dialect. Text inside
// quotes is never touched.
#include <functional>
#include <string>
#include <vector>

#include "db/SqlTokens.h"

namespace db {

// Column names (after the auto-numbered key) of a table whose first column the database numbers
// itself, or an empty list for any other table.
using AutoNumberedColumns = std::function<std::vector<std::string>(const std::string& table)>;

// Translates one statement (no ';' outside quotes).
std::string translateStatement(const std::vector<Token>& statement, const AutoNumberedColumns& autoNumbered);

// The statements that take SQLite's write lock for a statement that reads a table with an update
// or exclusive lock hint (updlock, xlock, tablockx): an empty DELETE on each such table. A server
// takes that lock before it reads; a SQLite transaction that began without the write lock (SQLite
// behind ODBC begins deferred) takes it this way before the read, so a write of another program
// cannot come between the read and the writes that follow. The embedded engine begins every
// transaction with the write lock and needs none.
std::vector<std::string> writeLocksFor(const std::vector<Token>& statement);

// Translates a batch of statements; returns the SQLite statements of each in turn, its write locks
// (writeLocksFor) first.
std::vector<std::string> translateBatch(std::string_view sql, const AutoNumberedColumns& autoNumbered);

}  // namespace db
