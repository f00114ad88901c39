/*
 * Builds the standard contest in an emptied work folder and backs its database up into a named
 * file.
 */
#include "StandardContest.h"

#include "db/Quote.h"
#include "db/Schema.h"
#include "setup/SystemInitialization.h"
#include "state/ProgramState.h"

namespace fs = std::filesystem;

namespace tools {

std::unique_ptr<db::Connection> makeStandardContest(const fs::path& install, const fs::path& work, int companies) {
  // Clearing the work folder first keeps files from an earlier run out of the new database's
  // folder.
  fs::remove_all(work);
  fs::create_directories(work);
  db::createStandardDatabase(work);

  state::ProgramState state;
  state.programFolder = install;
  state.DataPath = work;
  auto connection = db::open("Initial Catalog=zaz;Data Source=", work);
  // The size settings give the company count, six years and cash 20.
  setup::runInitialization(*connection, state, setup::SizeSettings{std::to_string(companies), "6", "20", false});
  setup::importReadyMadeOrders(*connection, state);
  return connection;
}

fs::path backUpInto(db::Connection& connection, const fs::path& folder, const std::string& prefix, int companies) {
  fs::create_directories(folder);
  fs::path target = folder / (prefix + "_" + state::AppVersion + " " + std::to_string(companies) + "组");
  // Removing an earlier file of the same name makes the file hold only this backup.
  fs::remove(target);
  connection.execute("Backup DATABASE zaz TO DISK='" + db::escape(target.string()) + "';");
  return target;
}

}  // namespace tools
