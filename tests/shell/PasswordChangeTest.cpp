// Changing the teacher's password: every message, and the stored hash.
#include <gtest/gtest.h>

#include "shell/PasswordChange.h"
#include "shell/PasswordHash.h"
#include "support/Installation.h"

using namespace shell;
using testing_support::Installation;

TEST(PasswordChange, EveryMessage) {
  struct Case {
    std::string oldPassword, newPassword, repetition;
    PasswordChangeOutcome::Kind kind;
    std::string message;
    bool clearBoxes;
  } cases[] = {
      {"2", "a", "a", PasswordChangeOutcome::WrongOldPassword, "旧密码错误，请重新输入", true},
      {"1", "", "x", PasswordChangeOutcome::EmptyNewPassword, "新密码不能为空", false},
      {"1", "a", "b", PasswordChangeOutcome::RepetitionDiffers, "新密码两次输入不同，请重新输入", true},
      {"1", "n'1", "n'1", PasswordChangeOutcome::Changed, "新密码设定成功，请牢记", false},
  };
  for (const auto& c : cases) {
    Installation in;
    auto outcome = changePassword(in.db.connection(), c.oldPassword, c.newPassword, c.repetition);
    EXPECT_EQ(outcome.kind, c.kind) << c.message;
    EXPECT_EQ(outcome.message, c.message);
    EXPECT_EQ(outcome.clearBoxes, c.clearBoxes) << c.message;
    std::string stored = in.db.scalar("select 密码 from 公司信息 where 公司编号='S1'");
    bool changed = c.kind == PasswordChangeOutcome::Changed;
    EXPECT_EQ(isPasswordHash(stored), changed) << c.message;
    EXPECT_EQ(passwordMatches(stored, c.newPassword), changed) << c.message;
  }
}

TEST(PasswordChange, OldPasswordIsCheckedAgainstTheStoredHash) {
  Installation in;
  ASSERT_EQ(changePassword(in.db.connection(), "1", "secret", "secret").kind, PasswordChangeOutcome::Changed);
  EXPECT_EQ(changePassword(in.db.connection(), "1", "x", "x").kind, PasswordChangeOutcome::WrongOldPassword);
  EXPECT_EQ(changePassword(in.db.connection(), "secret", "x", "x").kind, PasswordChangeOutcome::Changed);
  in.db.connection().execute("delete from 公司信息 where 公司编号='S1'");
  EXPECT_THROW(changePassword(in.db.connection(), "x", "y", "y"), db::Error);
}
