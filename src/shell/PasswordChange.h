#pragma once
// The change of the teacher's operating password (the password window).
#include <string>

#include "db/Connection.h"

namespace shell {

struct PasswordChangeOutcome {
  enum Kind { WrongOldPassword, EmptyNewPassword, RepetitionDiffers, Changed };
  Kind kind = WrongOldPassword;
  std::string message;
  bool clearBoxes = false;  // empty all three boxes
};

// Checks the old password against the teacher's stored one and stores the hash of the new one.
// Throws db::Error when the teacher's row is missing or a statement fails.
PasswordChangeOutcome changePassword(db::Connection& connection, const std::string& oldPassword,
                                     const std::string& newPassword, const std::string& repetition);

}  // namespace shell
