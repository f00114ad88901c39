#pragma once
// The removal of the contest database from the login window.
#include "state/ProgramState.h"

namespace shell {

// "DROP DATABASE zaz " through a private connection to master; throws db::Error with the
// engine's description (for example while another program has the database open), and then the
// database is left whole.
void removeDatabase(const state::ProgramState& state);

}  // namespace shell
