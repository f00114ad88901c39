/*
 * Checks a change of the teacher's password in the same order as Maintenance's changePassword and
 * stores the new one through TeacherAccount, which hashes it. A missing row S1 is thrown; each
 * refusal is returned with its message and whether the boxes are emptied.
 */
#include "shell/PasswordChange.h"

#include "shell/PasswordHash.h"
#include "shell/TeacherAccount.h"

namespace shell {

PasswordChangeOutcome changePassword(db::Connection& connection, const std::string& oldPassword,
                                     const std::string& newPassword, const std::string& repetition) {
  auto stored = storedTeacherPassword(connection);
  if (!stored) throw db::Error("公司信息中没有教师（S1）的记录");
  if (!passwordMatches(*stored, oldPassword))
    return {PasswordChangeOutcome::WrongOldPassword, "旧密码错误，请重新输入", true};
  if (newPassword.empty()) return {PasswordChangeOutcome::EmptyNewPassword, "新密码不能为空", false};
  if (repetition != newPassword)
    return {PasswordChangeOutcome::RepetitionDiffers, "新密码两次输入不同，请重新输入", true};
  // This may throw NarrowPasswordColumn when the server's 密码 column is too narrow for the hash.
  storeTeacherPassword(connection, newPassword);
  return {PasswordChangeOutcome::Changed, "新密码设定成功，请牢记", false};
}

}  // namespace shell
