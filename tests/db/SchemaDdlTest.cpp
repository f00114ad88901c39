// The one description of the schema rendered for both engines.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <regex>

#include "core/GbkText.h"
#include "db/Schema.h"
#include "db/SchemaDdl.h"
#include "db/ServerFolders.h"
#include "support/CompanyProgram.h"
#include "support/TempDatabase.h"

namespace fs = std::filesystem;

namespace {

// Two parallel lists, one entry per column definition: entry i of types is whatever follows the
// first blank of definition i. For example, "序号 int IDENTITY(1,1)" gives column "序号" and type "int
// IDENTITY(1,1)".
struct Rendered {
  std::vector<std::string> columns;
  std::vector<std::string> types;
};

// The tables a rendering creates, in order, with their columns and types as written.
std::vector<std::pair<std::string, Rendered>> tablesOf(const std::vector<std::string>& statements) {
  std::vector<std::pair<std::string, Rendered>> out;
  // Only a whole statement of the form CREATE TABLE name(...) matches. Group 1 is the table name,
  // and the greedy group 2 runs to the final ")", so nested parentheses stay in the body. Index
  // statements and others fail the match and are skipped.
  const std::regex create(R"(^CREATE TABLE (\S+)\((.*)\)$)");
  for (const auto& s : statements) {
    std::smatch m;
    if (!std::regex_match(s, m, create)) continue;
    Rendered table;
    std::string body = m[2];
    size_t start = 0;
    // Each pass cuts one definition, from start up to the next comma at parenthesis depth zero or
    // to the end of the body. Start then moves past that comma.
    while (start < body.size()) {
      // A type's own comma sits inside parentheses: IDENTITY(1,1).
      size_t end = start;
      int depth = 0;
      for (; end < body.size(); ++end) {
        if (body[end] == '(') ++depth;
        if (body[end] == ')') --depth;
        if (body[end] == ',' && depth == 0) break;
      }
      std::string column = body.substr(start, end - start);
      // Drops the single blank that a ", " separator leaves in front of every definition after the
      // first.
      if (column.front() == ' ') column.erase(0, 1);
      size_t blank = column.find(' ');
      table.columns.push_back(column.substr(0, blank));
      table.types.push_back(column.substr(blank + 1));
      start = end + 1;
    }
    out.emplace_back(m[1], table);
  }
  return out;
}

// Counts UTF-8 code points by skipping continuation bytes (those of the form 10xxxxxx). For
// example, "沙盘" is 6 bytes but 2 characters, so widths are compared in characters, not bytes.
size_t characters(const std::string& utf8) {
  size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

// Both renderings are held to the one contract list: the same number of tables, the same names at
// the same positions, and the same column lists. The table name is streamed out on a mismatch.
TEST(SchemaRendering, BothEnginesCreateEveryContractTableAndColumnInContractOrder) {
  for (const auto& statements : {db::embeddedSchema(), db::serverSchema()}) {
    auto rendered = tablesOf(statements);
    // This is an ASSERT, not an EXPECT, because the loop below indexes contractTables() by the
    // rendered position.
    ASSERT_EQ(rendered.size(), db::contractTables().size());
    for (size_t t = 0; t < rendered.size(); ++t) {
      EXPECT_EQ(rendered[t].first, db::contractTables()[t].name);
      EXPECT_EQ(rendered[t].second.columns, db::contractTables()[t].columns) << rendered[t].first;
    }
  }
}

// The described columns are matched to rendered types by position c. This relies on the column
// order proved by the previous test. Each type is also recorded under "table.column" for the spot
// checks at the end.
TEST(SchemaRendering, ServerTypesFollowTheKindOfEachColumn) {
  auto rendered = tablesOf(db::serverSchema());
  std::map<std::string, std::string> typeOf;
  for (size_t t = 0; t < rendered.size(); ++t) {
    const auto& contract = db::contractTables()[t];
    for (size_t c = 0; c < contract.described.size(); ++c) {
      const auto& column = contract.described[c];
      const std::string& type = rendered[t].second.types[c];
      typeOf[contract.name + "." + column.name] = type;
      switch (column.kind) {
        case db::ColumnKind::Code:
        case db::ColumnKind::Text:
          // The pattern needs a width of at least 1, so nvarchar(0) and nvarchar(max) both fail.
          EXPECT_TRUE(std::regex_match(type, std::regex(R"(nvarchar\([1-9][0-9]*\))"))) << column.name << " " << type;
          break;
        case db::ColumnKind::Number:
          EXPECT_EQ(type, "float") << column.name;
          break;
        case db::ColumnKind::Key:
          EXPECT_EQ(type, "int IDENTITY(1,1)") << column.name;
          break;
      }
    }
  }
  // Pins one known column of each kind to its exact server type.
  EXPECT_EQ(typeOf["公司信息.密码"], "nvarchar(128)");
  EXPECT_EQ(typeOf["投标排名.序号"], "int IDENTITY(1,1)");
  EXPECT_EQ(typeOf["公司业务标志信息.广告投递时间"], "float");
  EXPECT_EQ(typeOf["市场订单.订单号"], "nvarchar(20)");
}

// The embedded side must contain each index's own sql verbatim. The server side must contain a
// statement rebuilt from the index's parts; for example, columns {a,b} give "CREATE INDEX i ON
// t(a,b)".
TEST(SchemaRendering, BothEnginesCreateTheConsolesIndexes) {
  auto embedded = db::embeddedSchema();
  auto server = db::serverSchema();
  for (const auto& index : db::contractIndexes()) {
    std::string columns;
    for (const auto& c : index.columns) columns += (columns.empty() ? "" : ",") + c;
    EXPECT_NE(std::find(embedded.begin(), embedded.end(), index.sql), embedded.end()) << index.name;
    EXPECT_NE(std::find(server.begin(), server.end(),
                        "CREATE INDEX " + index.name + " ON " + index.table + "(" + columns + ")"),
              server.end())
        << index.name;
  }
}

// The file is first made as an empty SQLite database. The embedded statements then run in a
// CompanyProgram inside its own scope, so that program is gone before a second CompanyProgram
// reads the file.
TEST(SchemaRendering, EmbeddedRenderingGivesTheContractTablesToAPlainReader) {
  testing_support::TempFolder folder;
  fs::path file = folder.path() / "plain.db";
  sqlite3* created = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &created), SQLITE_OK);
  sqlite3_close(created);
  {
    testing_support::CompanyProgram program(file);
    for (const auto& s : db::embeddedSchema()) program.exec(s);
  }
  testing_support::CompanyProgram reader(file);
  for (const auto& table : db::contractTables()) {
    std::string columns;
    for (const auto& c : table.columns) columns += (columns.empty() ? "" : ",") + c;
    EXPECT_EQ(reader.scalar("select group_concat(name) from pragma_table_info('" + table.name + "')"), columns);
  }
  // Codes lose their trailing blanks and an empty number reads 0, whoever writes them.
  reader.exec("insert into 公司业务标志信息 values('U3  ','','0','1')");
  EXPECT_EQ(reader.scalar("select 公司名称||'|'||广告投递时间 from 公司业务标志信息"), "U3|0");
}

TEST(SchemaRendering, ServerWidthsHoldEveryShippedValue) {
  // Every value of the shipped contests and of the ready-made order files fits its column.
  const db::ContractTable* orders = nullptr;
  for (const auto& table : db::contractTables())
    if (table.name == "市场订单") orders = &table;
  ASSERT_NE(orders, nullptr);
  testing_support::TempFolder copies;
  int contests = 0;
  // Each entry in the Data folder is opened as a contest database. The loop counts them, and the
  // count also names each copy in the temporary folder.
  for (const auto& entry : fs::directory_iterator(fs::path(ZORADA_INSTALL_DIR) / "Data")) {
    ++contests;
    // Read from a copy: a reader may leave its log files beside the file it opens.
    fs::path copy = copies.path() / std::to_string(contests);
    fs::copy_file(entry.path(), copy);
    testing_support::CompanyProgram contest(copy);
    for (const auto& table : db::contractTables())
      for (const auto& column : table.described) {
        // A width of 0 means there is no width to check.
        if (column.width == 0) continue;
        // The ifnull turns the NULL that max gives on an empty table into 0. SQLite's length()
        // counts characters of text, which matches characters() used below.
        std::string longest = contest.scalar("select ifnull(max(length(" + column.name + ")),0) from " + table.name);
        EXPECT_LE(std::stoi(longest), column.width) << entry.path() << " " << table.name << "." << column.name;
      }
  }
  // Keeps the test from passing when the folder is empty.
  EXPECT_GT(contests, 0);
  int files = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(ZORADA_INSTALL_DIR) / "orders")) {
    if (entry.path().extension() != ".csv") continue;
    ++files;
    for (const auto& line : core::readGbkLines(entry.path())) {
      // Only lines that begin with a quote are order rows; blank and other lines are skipped.
      if (line.empty() || line.front() != '\'') continue;
      size_t position = 0, start = 0;
      // Splits on every comma and maps the fields by position onto the order columns; fields past
      // the last column are ignored. The <= lets an empty field after a final comma be read. For
      // example, "'a',3," yields "a", "3" and "".
      while (start <= line.size() && position < orders->described.size()) {
        size_t end = line.find(',', start);
        if (end == std::string::npos) end = line.size();
        std::string value = line.substr(start, end - start);
        // A field that starts with a quote and has at least two characters loses its first and
        // last character. For example, "'S1'" becomes "S1".
        if (value.size() >= 2 && value.front() == '\'') value = value.substr(1, value.size() - 2);
        const auto& column = orders->described[position];
        if (column.width) {
          EXPECT_LE(characters(value), size_t(column.width)) << entry.path() << ": " << value;
        }
        ++position;
        start = end + 1;
      }
    }
  }
  // Keeps the test from passing when there is no .csv order file.
  EXPECT_GT(files, 0);
}

// Pins the whole statement: logical names 沙盘_Data and 沙盘_log, both paths written as N'' literals,
// and the Chinese_PRC_CI_AS collation.
TEST(SchemaRendering, ServerDatabaseHasTheCollationAndLogicalFilesOfTheSystem) {
  EXPECT_EQ(db::serverCreateDatabase("zaz_copying", "D:\\SQL\\zaz_20250101_101010000.mdf",
                                     "D:\\SQL\\zaz_20250101_101010000_log.ldf"),
            "CREATE DATABASE zaz_copying ON PRIMARY (NAME = N'沙盘_Data', FILENAME = "
            "N'D:\\SQL\\zaz_20250101_101010000.mdf') LOG ON (NAME = N'沙盘_log', FILENAME = "
            "N'D:\\SQL\\zaz_20250101_101010000_log.ldf') COLLATE Chinese_PRC_CI_AS");
  // A folder holding a quote cannot end the file name's literal.
  EXPECT_NE(db::serverCreateDatabase("x", "C:\\a'b\\x.mdf", "l").find("N'C:\\a''b\\x.mdf'"), std::string::npos);
}

// Folders that are given are kept, with a trailing backslash added when it is absent (case 4).
// Missing or empty ones fall back to the folder of master's file, with that file's separator
// (cases 2 and 3). A missing log folder with a data folder given takes the data folder (case 4).
TEST(ServerFolders, DefaultsMissingOnOlderServersFallBackToMastersFolder) {
  struct Case {
    db::Field data, log, backup, master;
    const char* expectedData;
    const char* expectedLog;
    const char* expectedBackup;
  } cases[] = {
      {"D:\\Data\\", "E:\\Log\\", "F:\\Bak\\", "C:\\MSSQL\\DATA\\master.mdf", "D:\\Data\\", "E:\\Log\\", "F:\\Bak\\"},
      {std::nullopt, std::nullopt, std::nullopt, "C:\\MSSQL\\DATA\\master.mdf", "C:\\MSSQL\\DATA\\",
       "C:\\MSSQL\\DATA\\", "C:\\MSSQL\\DATA\\"},
      {"", std::nullopt, std::nullopt, "/var/opt/mssql/data/master.mdf", "/var/opt/mssql/data/", "/var/opt/mssql/data/",
       "/var/opt/mssql/data/"},
      {"D:\\Data", std::nullopt, "F:\\Bak", "C:\\m.mdf", "D:\\Data\\", "D:\\Data\\", "F:\\Bak\\"},
  };
  for (const auto& c : cases) {
    auto folders = db::serverFolders(c.data, c.log, c.backup, c.master);
    EXPECT_EQ(folders.data, c.expectedData);
    EXPECT_EQ(folders.log, c.expectedLog);
    EXPECT_EQ(folders.backup, c.expectedBackup);
  }
  // Checks only that the query reads sys.master_files.
  EXPECT_NE(db::serverFoldersQuery().find("sys.master_files"), std::string::npos);
}

// Stems taken 1 ms apart must differ, so the stem resolves time to the millisecond. The pattern is
// the prefix, then 8 digits, then 9 digits, as in "zaz_20250101_101010000" above.
TEST(ServerFolders, FileStemsDifferFromOneRestoreToTheNext) {
  auto now = std::chrono::system_clock::now();
  auto first = db::uniqueFileStem("zaz", now);
  auto second = db::uniqueFileStem("zaz", now + std::chrono::milliseconds(1));
  auto later = db::uniqueFileStem("zaz", now + std::chrono::hours(25));
  EXPECT_TRUE(std::regex_match(first, std::regex(R"(zaz_\d{8}_\d{9})"))) << first;
  EXPECT_NE(first, second);
  EXPECT_NE(first, later);
}
