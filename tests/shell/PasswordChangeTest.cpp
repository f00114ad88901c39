// Changing the teacher's password: every message, and the stored hash.
#include <gtest/gtest.h>

#include "shell/PasswordChange.h"
#include "shell/PasswordHash.h"
#include "shell/TeacherAccount.h"
#include "support/Installation.h"

using namespace shell;
using testing_support::Installation;

// Each case starts from a fresh installation whose teacher password is the clear "1".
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
    // Only a Changed outcome may leave a hash, and only that hash matches the new password.
    EXPECT_EQ(isPasswordHash(stored), changed) << c.message;
    EXPECT_EQ(passwordMatches(stored, c.newPassword), changed) << c.message;
  }
}

TEST(PasswordChange, OldPasswordIsCheckedAgainstTheStoredHash) {
  Installation in;
  ASSERT_EQ(changePassword(in.db.connection(), "1", "secret", "secret").kind, PasswordChangeOutcome::Changed);
  // After the change the old "1" is wrong and the new password is the one checked.
  EXPECT_EQ(changePassword(in.db.connection(), "1", "x", "x").kind, PasswordChangeOutcome::WrongOldPassword);
  EXPECT_EQ(changePassword(in.db.connection(), "secret", "x", "x").kind, PasswordChangeOutcome::Changed);
  in.db.connection().execute("delete from 公司信息 where 公司编号='S1'");
  EXPECT_THROW(changePassword(in.db.connection(), "x", "y", "y"), db::Error);
}

namespace {

// A server database whose 密码 column is nvarchar(width): a longer value is refused as a server
// refuses it.
struct NarrowServerColumn : db::Connection {
  // The column width: it answers the width lookup and limits every value execute stores.
  int width;
  // Starts as the default clear password, so changePassword's check of "1" succeeds.
  std::string stored = "1";
  // When not empty, every execute throws this text before looking at the statement.
  std::string otherFailure;
  explicit NarrowServerColumn(int w) : width(w) {}
  void execute(std::string_view sql) override {
    if (!otherFailure.empty()) throw db::Error(otherFailure);
    // The value is the text between 密码=' and the next quote, and its size() is compared with
    // width.
    size_t start = sql.find("密码='") + std::string("密码='").size();
    std::string value(sql.substr(start, sql.find('\'', start) - start));
    if (value.size() > size_t(width)) throw db::Error("[22001] String or binary data would be truncated.");
    stored = value;
  }
  db::Recordset query(std::string_view sql) override {
    // The width lookup gets one row holding width; any other query gets the stored password in a
    // 密码 column.
    if (sql.find("INFORMATION_SCHEMA.COLUMNS") != std::string_view::npos) {
      db::Recordset rs({"CHARACTER_MAXIMUM_LENGTH"});
      rs.appendRow({std::to_string(width)});
      return rs;
    }
    db::Recordset rs({"密码"});
    rs.appendRow({stored});
    return rs;
  }
  // The transaction calls do nothing, so each execute takes effect at once.
  void appendRow(std::string_view, const db::Row&) override {}
  void begin() override {}
  void commit() override {}
  void rollback() override {}
  const std::string& catalog() const override { return name; }
  std::string name = "zaz";
};

}  // namespace

TEST(PasswordChange, ANarrowPasswordColumnSaysWhichColumnAndHowWide) {
  NarrowServerColumn server(50);
  std::string message;
  try {
    // Width 50 is below the 128 the hash needs, so NarrowPasswordColumn is thrown with a message
    // naming the table, the column, its width and the statement that widens it.
    changePassword(server, "1", "新密码", "新密码");
  } catch (const NarrowPasswordColumn& e) {
    message = e.what();
  }
  EXPECT_EQ(
      message,
      "公司信息表的“密码”列只有 50 个字符宽，教师密码的散列需要至少 128 个字符：请数据库管理员在服务器上把该列加宽"
      "（alter table 公司信息 alter column 密码 nvarchar(128)）");
  // The refused update leaves the clear password in place.
  EXPECT_EQ(server.stored, "1");
  // A wide column takes the hash; another failure keeps its own description.
  NarrowServerColumn wide(128);
  // At width 128 the hash fits and is stored.
  EXPECT_EQ(changePassword(wide, "1", "新密码", "新密码").kind, PasswordChangeOutcome::Changed);
  EXPECT_TRUE(passwordMatches(wide.stored, "新密码"));
  // This failure has nothing to do with width. It must pass through as db::Error with its own
  // text, which is why NarrowPasswordColumn is caught first and counts as a failure here.
  wide.otherFailure = "连接中断";
  try {
    storeTeacherPassword(wide, "x");
    ADD_FAILURE() << "stored";
  } catch (const NarrowPasswordColumn&) {
    ADD_FAILURE() << "not a narrow column";
  } catch (const db::Error& e) {
    EXPECT_STREQ(e.what(), "连接中断");
  }
}
