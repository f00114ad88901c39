/*
 * Reads and writes the teacher's password in row S1 of 公司信息, hashing it on write. When the server
 * refuses the update, the code asks INFORMATION_SCHEMA for the column's width. If the hash is
 * longer than that width, it throws NarrowPasswordColumn, naming the width and the statement that
 * widens the column; otherwise the server's own error travels on.
 */
#include "shell/TeacherAccount.h"

#include "db/Quote.h"
#include "db/Schema.h"
#include "shell/PasswordHash.h"

namespace shell {

std::optional<std::string> storedTeacherPassword(db::Connection& connection) {
  db::Recordset teacher = connection.query("select 密码 from 公司信息 where 公司编号='S1'");
  if (teacher.empty()) return std::nullopt;
  // Column 0 is 密码, the only one selected, taken from the first row.
  return teacher.text(0, 0);
}

NarrowPasswordColumn::NarrowPasswordColumn(int width)
    : db::Error("公司信息表的“密码”列只有 " + std::to_string(width) + " 个字符宽，教师密码的散列需要至少 " +
                std::to_string(db::kPasswordWidth) +
                " 个字符：请数据库管理员在服务器上把该列加宽（alter table 公司信息 alter column 密码 nvarchar(" +
                std::to_string(db::kPasswordWidth) + ")）") {}

std::optional<int> passwordColumnWidth(db::Connection& connection) {
  try {
    auto rs = connection.query(
        "select CHARACTER_MAXIMUM_LENGTH from INFORMATION_SCHEMA.COLUMNS where TABLE_NAME=N'公司信息' and "
        "COLUMN_NAME=N'密码'");
    // A missing row and a NULL length both mean no known limit.
    if (rs.empty() || rs.isNull(0, 0)) return std::nullopt;
    int width = static_cast<int>(rs.number(0, 0));
    // -1 is nvarchar(max).
    return width > 0 ? std::optional<int>(width) : std::nullopt;
  } catch (const db::Error&) {
    // An engine without INFORMATION_SCHEMA fails the query, which is treated as an unknown width
    // rather than an error.
    return std::nullopt;
  }
}

void storeTeacherPassword(db::Connection& connection, const std::string& password) {
  std::string hash = hashPassword(password);
  try {
    connection.execute("update 公司信息 set 密码=" + db::quote(hash) + " where 公司编号='S1'");
  } catch (const db::Error&) {
    // A server refuses a value longer than its column; the teacher learns which and how wide.
    auto width = passwordColumnWidth(connection);
    // Example: a column 50 wide and a 100-character hash give NarrowPasswordColumn(50); an unknown
    // width or a column wide enough rethrows the original error.
    if (width && *width < static_cast<int>(hash.size())) throw NarrowPasswordColumn(*width);
    throw;
  }
}

}  // namespace shell
