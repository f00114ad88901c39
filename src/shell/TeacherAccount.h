#pragma once
// The teacher's row S1 of 公司信息: the stored operating password, read at login and by the
// password change, and written by both.
#include <optional>
#include <string>

#include "db/Connection.h"

namespace shell {

// The stored password of the teacher (a hash, or clear text from an older installation);
// nothing when the row S1 is missing.
std::optional<std::string> storedTeacherPassword(db::Connection& connection);
// Stores the hash of password as the teacher's.
void storeTeacherPassword(db::Connection& connection, const std::string& password);

}  // namespace shell
