#pragma once
// The tables of the database zaz and its standard data, for the embedded engine.
#include <filesystem>
#include <string>
#include <vector>

#include "db/Connection.h"

namespace db {

inline constexpr const char* kDatabaseVersion = "V5.16";
// The teacher's password of a new standard database; it is stored as a hash at the first login.
inline constexpr const char* kDefaultTeacherPassword = "1";

// The 27 point values of a new standard database's score rules, in column order.
const std::vector<std::string>& standardScorePoints();

// Creates every table of zaz on an empty embedded database.
void createSchema(Connection& connection);
// Writes the standard data: parameters, score rules, market order, the teacher's row.
void insertStandardData(Connection& connection);

// Creates a new database with the schema and the standard data on the embedded server whose
// folder is dataPath (master is created when missing).
void createStandardDatabase(const std::filesystem::path& dataPath, const std::string& name = "zaz");

}  // namespace db
