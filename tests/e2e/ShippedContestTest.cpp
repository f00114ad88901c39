// The demonstration contest shipped in Data/ is what tools/make_demo_contest writes with today's
// logic: regenerated here and compared with the installed file, table by table, as a company's
// program reads the stored rows (plain SQLite). A difference means the shipped file has fallen
// behind the logic: rerun the tool.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "demo/DemoContest.h"
#include "support/CompanyProgram.h"
#include "support/TempDatabase.h"

namespace {

namespace fs = std::filesystem;

using Tables = std::map<std::string, std::vector<std::string>>;  // table → its rows, sorted

// Every table of a database file with its rows, each row its quoted values in column order. The
// file is read from a copy, so the shipped file is never opened for writing.
Tables tablesOf(const fs::path& file, const fs::path& scratch) {
  fs::copy_file(file, scratch, fs::copy_options::overwrite_existing);
  testing_support::CompanyProgram program(scratch);
  Tables tables;
  for (const auto& table : program.column("select name from sqlite_master where type='table' order by name")) {
    std::string row;
    for (const auto& column : program.column("select name from pragma_table_info('" + table + "') order by cid"))
      row += (row.empty() ? "" : "||','||") + std::string("quote(\"") + column + "\")";
    auto rows = program.column("select " + row + " from \"" + table + "\"");
    std::sort(rows.begin(), rows.end());
    tables[table] = std::move(rows);
  }
  return tables;
}

TEST(ShippedContest, IsWhatTheToolWritesToday) {
  testing_support::TempFolder folder;
  const fs::path written = demo::writeDemoContest(ZORADA_INSTALL_FOLDER, folder.path() / "work", folder.path() / "Data",
                                                  demo::kShippedContest);
  const fs::path shipped = fs::path(ZORADA_INSTALL_FOLDER) / "Data" / written.filename();
  ASSERT_TRUE(fs::exists(shipped)) << shipped;
  const Tables expected = tablesOf(written, folder.path() / "written.copy");
  const Tables actual = tablesOf(shipped, folder.path() / "shipped.copy");
  ASSERT_GT(expected.size(), 10u);
  for (const auto& [table, rows] : expected) {
    auto found = actual.find(table);
    ASSERT_NE(found, actual.end()) << table << " missing: rerun tools/make_demo_contest";
    EXPECT_EQ(found->second, rows) << table << " differs: rerun tools/make_demo_contest";
  }
  EXPECT_EQ(actual.size(), expected.size()) << "rerun tools/make_demo_contest";
}

}  // namespace
