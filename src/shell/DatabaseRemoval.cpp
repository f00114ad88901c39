/*
 * Drops the contest database over a fresh connection to master.
 */
#include "shell/DatabaseRemoval.h"

namespace shell {

void removeDatabase(const state::ProgramState& state) {
  state.openCatalog("master")->execute(std::string("DROP DATABASE ") + state::DatabaseName + " ");
}

}  // namespace shell
