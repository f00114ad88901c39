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

// Translates a batch of statements; returns one SQLite statement per statement of the batch.
std::vector<std::string> translateBatch(std::string_view sql, const AutoNumberedColumns& autoNumbered);

}  // namespace db
