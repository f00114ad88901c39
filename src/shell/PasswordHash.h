#pragma once
// The teacher's password is kept as a salted hash. A stored value that is not such a hash comes
// from an older installation: it is compared in clear and replaced by its hash at the next login.
#include <string>

namespace shell {

std::string hashPassword(const std::string& password);
bool isPasswordHash(const std::string& stored);
bool passwordMatches(const std::string& stored, const std::string& typed);

}  // namespace shell
