#include "support/Engines.h"

#include <gtest/gtest.h>
#include <strings.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <map>

#include "db/Dialect.h"
#include "db/EmbeddedServer.h"
#include "db/Quote.h"
#include "db/Schema.h"
#include "db/odbc/ConnectionString.h"
#include "db/odbc/FreeTds.h"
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

// A connection to a database of the named server.
std::unique_ptr<db::Connection> serverConnection(const std::string& catalog) {
  useTestDrivers();
  db::ConnectionSettings settings = db::parseConnectionString(testServerConnectionString());
  settings.catalog = catalog;
  return db::odbc::openServer(settings);
}

// The server run: each database of a data folder gets a database of its own on the server, made
// at its first opening as a copy of the embedded one (the contract's tables in the server's
// rendering, collation Chinese_PRC_CI_AS, and their rows) and dropped when the run ends.
class ServerDatabases {
 public:
  std::unique_ptr<db::Connection> open(const std::filesystem::path& dataPath, const std::string& catalog) {
    const std::string key = dataPath.string() + "|" + catalog;
    auto found = names_.find(key);
    if (found != names_.end()) return serverConnection(found->second);
    const std::string name = "zorada_test_" + std::to_string(::getpid()) + "_" + std::to_string(names_.size());
    serverConnection("master")->execute("CREATE DATABASE " + name + " COLLATE Chinese_PRC_CI_AS");
    names_[key] = name;
    auto server = serverConnection(name);
    copyDatabase(*db::open("Initial Catalog=" + catalog + ";Data Source=", dataPath), *server);
    return server;
  }

  void dropAll() {
    if (names_.empty()) return;
    auto master = serverConnection("master");
    for (const auto& [key, name] : names_)
      master->execute("ALTER DATABASE " + name + " SET SINGLE_USER WITH ROLLBACK IMMEDIATE; DROP DATABASE " + name);
    names_.clear();
  }

 private:
  // The contract's tables in the server's rendering, with the embedded database's rows.
  static void copyDatabase(db::Connection& embedded, db::Connection& server) {
    db::createSchema(server, true);
    for (const auto& table : db::contractTables()) {
      auto info = embedded.query("PRAGMA table_info(" + db::quote(table.name) + ")");
      const bool numbered = info.rowCount() > 0 && info.text(0, "pk") == "1";
      auto rows = embedded.query("select * from " + table.name);
      for (size_t r = 0; r < rows.rowCount(); ++r) {
        db::Row row = rows.row(r);
        // The server numbers an identity column itself.
        if (numbered) row.erase(row.begin());
        server.appendRow(table.name, row);
      }
    }
  }

  std::map<std::string, std::string> names_;
};

ServerDatabases& serverDatabases() {
  static ServerDatabases databases;
  return databases;
}

// A run on a server that the environment does not name skips every test; the databases a run
// made on its server go at its end.
class ServerRun : public testing::Environment {
 public:
  void SetUp() override {
    if (engine() == Engine::Server && testServerConnectionString().empty())
      GTEST_SKIP() << "No SQL Server named: set ZORADA_TEST_SERVER (and ZORADA_TEST_USER, ZORADA_TEST_PASSWORD, "
                      "optionally ZORADA_TEST_DATABASE, ZORADA_TEST_PORT) to run the suites on one.";
  }
  void TearDown() override {
    if (engine() == Engine::Server && !testServerConnectionString().empty()) serverDatabases().dropAll();
  }
};
[[maybe_unused]] testing::Environment* const serverRun = testing::AddGlobalTestEnvironment(new ServerRun);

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
  if (engine() == Engine::Server && !master) return serverDatabases().open(dataPath, catalog);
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
