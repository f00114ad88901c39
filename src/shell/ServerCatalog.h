#pragma once
// The server's list of databases, as login and maintenance look a database up.
#include <string>

#include "db/Connection.h"
#include "state/ProgramState.h"

namespace shell {

// Whether the server lists the database name in master's sysdatabases; master is a connection to
// the master catalog.
bool databaseExists(db::Connection& master, const std::string& name);
// Whether the server has the database zaz (through a private connection to master).
bool databaseExists(const state::ProgramState& state);

}  // namespace shell
