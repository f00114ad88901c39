/*
 * Keeps the single program-wide state, fills its folders, settings and server name in start, and
 * builds the connection strings and connections from them. Before start runs, the settings hold
 * the defaults of Settings and the folders are empty. The shared connection is set elsewhere, and
 * connection() refuses to work until it is set.
 */
#include "state/ProgramState.h"

#include <fstream>
#include <limits>
#include <sstream>

#include "core/Codes.h"
#include "core/Numeric.h"
#include "core/Text.h"

namespace state {

ProgramState& program() {
  // A function-local static is created on the first call and initialised only once.
  static ProgramState instance;
  return instance;
}

std::string readServerName(const std::filesystem::path& configFile) {
  // The file is read whole in binary mode, and trim then removes the surrounding blanks and line
  // ending.
  std::ifstream in(configFile, std::ios::binary);
  if (!in) return {};
  std::stringstream text;
  text << in.rdbuf();
  return core::trim(text.str());
}

std::int16_t toInt16(const std::string& text) {
  // Halves round to even before clamping: "2.5" gives 2, and "32767.5" rounds to 32768 and is then
  // clamped to 32767.
  double v = core::roundHalfEven(core::readNumber(text));
  // The value is clamped before the cast, because converting an out-of-range double to an integer
  // is undefined.
  if (v > std::numeric_limits<std::int16_t>::max()) v = std::numeric_limits<std::int16_t>::max();
  if (v < std::numeric_limits<std::int16_t>::min()) v = std::numeric_limits<std::int16_t>::min();
  return static_cast<std::int16_t>(v);
}

void ProgramState::start(const ProgramFolders& folders, const std::filesystem::path& homeFolder) {
  programFolder = folders.program;
  // Data, settings.ini and config.ini all come from the writable folder; only programFolder comes
  // from the read-only part.
  DataPath = folders.writable / "Data";
  backupFolder = homeFolder / "沙盘数据备份";
  settings = readSettings(folders.writable / "settings.ini");
  ServerName = readServerName(folders.writable / "config.ini");
}

void ProgramState::start(const std::filesystem::path& folder, const std::filesystem::path& homeFolder) {
  // Passing the same folder twice makes installed() false.
  start(ProgramFolders{folder, folder}, homeFolder);
}

std::string ProgramState::connectionStringFor(const std::string& catalog) const {
  // Values in quotes where they need them, so that a password with ';' or blanks reads back whole.
  using db::connectionStringValue;
  std::string text =
      "Provider=SQLOLEDB.1;Persist Security Info=False;User ID=" + connectionStringValue(settings.sqlServerUser);
  // An empty password leaves the password key out entirely.
  if (!settings.sqlServerPassword.empty()) text += ";password=" + connectionStringValue(settings.sqlServerPassword);
  text += ";Initial Catalog=" + connectionStringValue(catalog) + ";Data Source=" + connectionStringValue(ServerName);
  // How a named server is reached; the embedded engine needs none of it.
  if (!ServerName.empty())
    text += ";Port=" + std::to_string(settings.sqlServerPort) +
            ";TDS_Version=" + connectionStringValue(settings.sqlServerTdsVersion) +
            ";Connect Timeout=" + std::to_string(settings.sqlServerLoginTimeout);
  return text;
}

std::unique_ptr<db::Connection> ProgramState::openCatalog(const std::string& catalog) const {
  // DataPath is passed along with the connection string.
  return db::open(connectionStringFor(catalog), DataPath);
}

void ProgramState::BuildCompanyList() { CompanyCodes = core::companyCodes(CompanyCount); }

db::Connection& ProgramState::connection() {
  // The call throws until SharedConnection has been set.
  if (!SharedConnection) throw db::Error("数据库未连接");
  return *SharedConnection;
}

}  // namespace state
