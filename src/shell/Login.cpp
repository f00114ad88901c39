#include "shell/Login.h"

#include "core/Numeric.h"
#include "shell/PasswordHash.h"
#include "shell/ServerCatalog.h"
#include "shell/TeacherAccount.h"

namespace shell {

namespace {
const char* const kConnectFailed = "数据库连接失败: ";
}

void ConnectDatabase(state::ProgramState& state) {
  state.SharedConnection.reset();
  state.SharedConnection = db::open(state.ConnectionString, state.DataPath);
  state.BuildCompanyList();
}

LoginOutcome Login(state::ProgramState& state, const std::string& password) {
  std::unique_ptr<db::Connection> connection;
  std::string storedPassword;
  db::Recordset parameters;
  try {
    connection = state.openCatalog("master");
    if (!databaseExists(*connection, state::DatabaseName))
      return {LoginOutcome::Refused, "没有发现标准数据库,请使用数据恢复功能!"};
    connection.reset();
    state.ConnectionString = state.connectionStringFor(state::DatabaseName);
    connection = db::open(state.ConnectionString, state.DataPath);
    // The password is checked here against its hash, never put into the statement.
    auto teacher = storedTeacherPassword(*connection);
    if (!teacher) return {LoginOutcome::Refused, "输入有误"};
    storedPassword = *teacher;
    if (!passwordMatches(storedPassword, password)) return {LoginOutcome::Refused, "输入有误"};
    parameters = connection->query("select 数据库版本,企业数量,经营年度 from 规则库_重要参数");
  } catch (const db::Error& e) {
    return {LoginOutcome::ConnectFailed, kConnectFailed + std::string(e.what())};
  }
  if (parameters.empty())
    return {LoginOutcome::Refused, "数据库中没有系统参数（规则库_重要参数为空），请使用数据恢复功能恢复标准数据库!"};
  state.CompanyCount = state::toInt16(parameters.text(0, 1));
  state.YearCount = static_cast<int>(core::readNumber(parameters.text(0, 2)));
  state.DatabaseVersion = parameters.text(0, 0);
  if (state.DatabaseVersion != state::AppVersion) return {LoginOutcome::Refused, "软件版本与数据库版本不相符！"};
  std::string warning;
  try {
    // A password kept in clear by an older installation is replaced by its hash now; a column too
    // narrow for the hash keeps it in clear and does not lock the teacher out.
    try {
      if (!isPasswordHash(storedPassword)) storeTeacherPassword(*connection, password);
    } catch (const NarrowPasswordColumn& e) {
      warning = e.what();
    }
    connection.reset();
    ConnectDatabase(state);
  } catch (const std::exception& e) {
    state.SharedConnection.reset();
    return {LoginOutcome::ConnectFailed, kConnectFailed + std::string(e.what()), true};
  }
  return {LoginOutcome::LoggedIn, warning};
}

}  // namespace shell
