#include "shell/TeacherAccount.h"

#include "db/Quote.h"
#include "shell/PasswordHash.h"

namespace shell {

std::optional<std::string> storedTeacherPassword(db::Connection& connection) {
  db::Recordset teacher = connection.query("select 密码 from 公司信息 where 公司编号='S1'");
  if (teacher.empty()) return std::nullopt;
  return teacher.text(0, 0);
}

void storeTeacherPassword(db::Connection& connection, const std::string& password) {
  connection.execute("update 公司信息 set 密码=" + db::quote(hashPassword(password)) + " where 公司编号='S1'");
}

}  // namespace shell
