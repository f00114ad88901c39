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
// Stores the hash of password as the teacher's. A server database whose 密码 column is narrower
// than the hash refuses it: that is thrown as NarrowPasswordColumn.
void storeTeacherPassword(db::Connection& connection, const std::string& password);

// "公司信息表的“密码”列只有 <width> 个字符宽，…至少 128 个字符…"
struct NarrowPasswordColumn : db::Error {
  explicit NarrowPasswordColumn(int width);
};

// The width of 公司信息.密码 as a server reports it; nothing where the engine has no such limit or
// cannot say.
std::optional<int> passwordColumnWidth(db::Connection& connection);

}  // namespace shell
