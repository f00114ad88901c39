#pragma once
// A program folder with a standard database in Data/ and program state started on it. Header
// only: the tests that use it link the shell library.
#include "shell/Login.h"
#include "state/ProgramState.h"
#include "support/TempDatabase.h"

namespace testing_support {

struct Installation {
  TempDatabase db;
  state::ProgramState state;
  Installation() { state.start(db.dataPath().parent_path(), db.dataPath().parent_path() / "home"); }
  const std::filesystem::path& folder() const { return state.programFolder; }
  // Opens the shared connection on zaz, as a login does.
  void connect() {
    state.ConnectionString = state.connectionStringFor(state::DatabaseName);
    shell::ConnectDatabase(state);
  }
};

}  // namespace testing_support
