#pragma once
// The schema of zaz rendered for each engine from the one description in db/Schema.h.
#include <string>
#include <vector>

#include "db/Schema.h"

namespace db {

// The collation of a server database of this system: text compares as the embedded engine's
// registered collation does (pinyin order, letter case and trailing blanks ignored).
inline constexpr const char* kServerCollation = "Chinese_PRC_CI_AS";

// The column's type on each engine: "TEXT COLLATE NOCASE", "nvarchar(20)", "float", ...
std::string embeddedType(const ContractColumn& column);
std::string serverType(const ContractColumn& column);

// The statements that create every table of zaz on an empty embedded database: the tables with
// their columns in contract order, the triggers that read the empty text of a number column as 0
// and keep codes free of trailing blanks, and the console's indexes.
std::vector<std::string> embeddedSchema();
// The same tables, columns and indexes in T-SQL for a server database created with the
// collation above: text columns nvarchar(n), numbers float, the key int IDENTITY(1,1).
std::vector<std::string> serverSchema();

// "CREATE DATABASE <name> ON PRIMARY (NAME = N'沙盘_Data', FILENAME = N'<dataFile>') LOG ON
// (NAME = N'沙盘_log', FILENAME = N'<logFile>') COLLATE Chinese_PRC_CI_AS"
std::string serverCreateDatabase(const std::string& name, const std::string& dataFile, const std::string& logFile);

}  // namespace db
