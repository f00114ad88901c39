/*
 * Looks a database up by name in master's sysdatabases; the second overload opens its own master
 * connection for this call only and asks for state::DatabaseName.
 */
#include "shell/ServerCatalog.h"

#include "db/Quote.h"

namespace shell {

bool databaseExists(db::Connection& master, const std::string& name) {
  // db::quote is told whether the connection is a server's.
  return !master.query("select * from sysdatabases where name=" + db::quote(name, master.isServer())).empty();
}

bool databaseExists(const state::ProgramState& state) {
  return databaseExists(*state.openCatalog("master"), state::DatabaseName);
}

}  // namespace shell
