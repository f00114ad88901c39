#pragma once
// The readiness check of a school's SQL Server (zorada-db check-server): every kind of statement
// the console sends, tried once on a scratch database.
#include <string>
#include <vector>

#include "state/ProgramState.h"

namespace admin {

struct CheckResult {
  std::string name;
  bool passed = false;
  std::string detail;  // what was found, or the server's description of the failure
  std::string advice;  // what to change on the server when the check failed
};

// The checks in the order they run; a check whose predecessor it needs failed is reported failed
// as not run.
const std::vector<std::string>& serverCheckNames();

// Runs every check against the server of the program state's config.ini and settings.ini.
// Always returns one result per check name.
std::vector<CheckResult> checkServer(const state::ProgramState& state);

// "[通过] name: detail" or "[失败] name: detail\n       处理: advice", one check per entry.
std::string formatCheck(const CheckResult& result);

}  // namespace admin
