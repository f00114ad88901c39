#pragma once
// The standard contest the installation tools start from: a new database in a work folder,
// initialized for 16 companies (or fewer) and 6 years with cash 20, and the ready-made orders of
// that size imported from the installation's orders/.
#include <filesystem>
#include <memory>
#include <string>

#include "db/Connection.h"

namespace tools {

std::unique_ptr<db::Connection> makeStandardContest(const std::filesystem::path& install,
                                                    const std::filesystem::path& work, int companies = 16);

// Backs zaz up as <folder>/<prefix>_<version> <companies>组 (an earlier file of that name replaced;
// the folder created when missing) and returns the file written.
std::filesystem::path backUpInto(db::Connection& connection, const std::filesystem::path& folder,
                                 const std::string& prefix, int companies = 16);

}  // namespace tools
