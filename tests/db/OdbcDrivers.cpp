#include "db/OdbcDrivers.h"

#include <clocale>
#include <cstdlib>
#include <fstream>

#include "db/odbc/OdbcConnection.h"

namespace odbc_tests {

namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

void useTestDrivers() {
  // Kept for the whole process: unixODBC reads the file at each connect.
  static testing_support::TempFolder folder;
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

std::unique_ptr<db::Connection> openSqliteOdbc(const std::filesystem::path& folder) {
  useTestDrivers();
  auto file = folder / "suite.db";
  return std::make_unique<db::odbc::OdbcConnection>("Driver={SQLite3};Database=" + file.string() + ";", "suite",
                                                    file.filename().string(), 5);
}

std::string testServerConnectionString() {
  std::string server = environment("ZORADA_TEST_SERVER");
  if (server.empty()) return {};
  std::string database = environment("ZORADA_TEST_DATABASE");
  std::string text = "Data Source=" + server + ";Initial Catalog=" + (database.empty() ? "tempdb" : database) +
                     ";User ID=" + environment("ZORADA_TEST_USER") + ";password=" + environment("ZORADA_TEST_PASSWORD");
  if (!environment("ZORADA_TEST_PORT").empty()) text += ";Port=" + environment("ZORADA_TEST_PORT");
  return text;
}

}  // namespace odbc_tests
