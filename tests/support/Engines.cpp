#include "support/Engines.h"

#include <gtest/gtest.h>
#include <strings.h>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <map>

#include "db/Dialect.h"
#include "db/EmbeddedServer.h"
#include "db/Quote.h"
#include "db/odbc/ConnectionString.h"
#include "db/odbc/OdbcConnection.h"
#include "support/TempDatabase.h"

namespace testing_support {

namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The embedded dialect in front of the SQLite ODBC driver, with the auto-numbered columns read
// through the same connection, as the embedded engine reads them.
db::odbc::OdbcConnection::Translation sqliteDialect() {
  auto known = std::make_shared<std::map<std::string, std::vector<std::string>>>();
  return [known](std::string_view batch, db::odbc::OdbcConnection& connection) {
    db::AutoNumberedColumns autoNumbered = [&](const std::string& table) {
      auto found = known->find(table);
      if (found != known->end()) return found->second;
      std::vector<std::string> columns;
      auto info = connection.query("PRAGMA table_info(" + db::quote(table) + ")");
      if (info.rowCount() > 1 && info.text(0, "pk") == "1" &&
          strcasecmp(info.text(0, "type").c_str(), "INTEGER") == 0) {
        for (size_t r = 1; r < info.rowCount(); ++r) columns.push_back(info.text(r, "name"));
      }
      (*known)[table] = columns;
      return columns;
    };
    return db::translateBatch(batch, autoNumbered);
  };
}

// A run on a server that the environment does not name skips every test.
class ServerNamed : public testing::Environment {
 public:
  void SetUp() override {
    if (engine() == Engine::Server && testServerConnectionString().empty())
      GTEST_SKIP() << "No SQL Server named: set ZORADA_TEST_SERVER (and ZORADA_TEST_USER, ZORADA_TEST_PASSWORD, "
                      "optionally ZORADA_TEST_DATABASE, ZORADA_TEST_PORT) to run the suites on one.";
  }
};
[[maybe_unused]] testing::Environment* const serverNamed = testing::AddGlobalTestEnvironment(new ServerNamed);

}  // namespace

Engine engine() {
  static const Engine chosen = [] {
    std::string name = environment("ZORADA_TEST_ENGINE");
    if (name == "sqlite-odbc") return Engine::SqliteOdbc;
    if (name == "server") return Engine::Server;
    return Engine::Embedded;
  }();
  return chosen;
}

void useTestDrivers() {
  // Kept for the whole process: unixODBC reads the file at each connect.
  static TempFolder folder;
  static bool done = false;
  if (done) return;
  // unixODBC finds these driver names in its own library folder, as in the system's list.
  std::ofstream(folder.path() / "odbcinst.ini") << "[SQLite3]\nDriver=libsqlite3odbc.so\n\n"
                                                   "[FreeTDS]\nDriver=libtdsodbc.so\n";
  setenv("ODBCSYSINI", folder.path().c_str(), 1);
  // The SQLite ODBC driver has only the narrow calls: the driver manager turns the program's
  // UTF-16 into the locale's multibyte text for it, which must be UTF-8. (FreeTDS takes the wide
  // calls as they are.)
  std::setlocale(LC_CTYPE, "C.UTF-8");
  setenv("ODBCINSTINI", "odbcinst.ini", 1);
  done = true;
}

std::unique_ptr<db::Connection> openSqliteOdbc(const std::filesystem::path& file) {
  useTestDrivers();
  using db::odbc::Escaping;
  // Waits for another program's lock as the embedded engine does (ten minutes stand for no limit).
  std::string connectionString = db::odbc::connectionString(
      "SQLite3", {{"Database", file.string()}, {"Timeout", "600000"}, {"LoadExt", ZORADA_COLLATION_EXTENSION}},
      Escaping::None);
  return std::make_unique<db::odbc::OdbcConnection>(connectionString, file.stem().string(), file.filename().string(), 5,
                                                    sqliteDialect());
}

std::unique_ptr<db::Connection> openDatabase(const std::filesystem::path& dataPath, const std::string& catalog) {
  bool master = strcasecmp(catalog.c_str(), "master") == 0;
  if (engine() == Engine::SqliteOdbc && !master) {
    auto file = db::embedded::Server(dataPath).databaseFile(catalog);
    if (!file || !std::filesystem::exists(*file))
      throw db::Error("无法打开登录所请求的数据库“" + catalog + "”。登录失败。");
    return openSqliteOdbc(*file);
  }
  return db::open("Initial Catalog=" + catalog + ";Data Source=", dataPath);
}

std::string testServerConnectionString() {
  std::string server = environment("ZORADA_TEST_SERVER");
  if (server.empty()) return {};
  std::string database = environment("ZORADA_TEST_DATABASE");
  std::string text = "Data Source=" + db::connectionStringValue(server) +
                     ";Initial Catalog=" + db::connectionStringValue(database.empty() ? "tempdb" : database) +
                     ";User ID=" + db::connectionStringValue(environment("ZORADA_TEST_USER")) +
                     ";password=" + db::connectionStringValue(environment("ZORADA_TEST_PASSWORD"));
  if (!environment("ZORADA_TEST_PORT").empty()) text += ";Port=" + environment("ZORADA_TEST_PORT");
  return text;
}

}  // namespace testing_support
