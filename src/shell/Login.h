#pragma once
// The teacher's login: find the database, check the operating password and the database
// version, then open the shared connection.
#include <string>

#include "state/ProgramState.h"

namespace shell {

struct LoginOutcome {
  enum Kind {
    LoggedIn,
    Refused,        // stay in the login window; message has the information icon
    ConnectFailed,  // message has the exclamation icon
  } kind;
  std::string message;      // for LoggedIn: a warning to show, or empty
  bool endProgram = false;  // the shared connection could not be opened
};

LoginOutcome Login(state::ProgramState& state, const std::string& password);

// Opens SharedConnection with ConnectionString and builds the company and market lists.
// Throws db::Error with the engine's description.
void ConnectDatabase(state::ProgramState& state);

}  // namespace shell
