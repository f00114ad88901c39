/*
 * Tests how the three market tables (市场订单, 竞拍订单, 市场预测) go out to an order file through
 * writeOrderFile and come back through importOrderFile. The file is GBK text with CR LF line ends,
 * a header line, a marker line before each later section and single-quoted, comma-separated
 * values. The helpers snapshot each table as sorted, '|'-joined rows, so comparisons ignore row
 * order. fillMarket seeds nine years of awkward values. clearMarket leaves one placeholder row per
 * table, so a table that an import replaced can be told apart from one it left alone. The tests
 * cover round trips, exact bytes and row order, year limits, section handling, error messages that
 * name their line, and refused imports that change nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include "core/GbkText.h"
#include "orders/OrderFile.h"
#include "support/TempDatabase.h"

using orders::importOrderFile;
using orders::OrderFileError;
using orders::writeOrderFile;
using testing_support::TempDatabase;
using testing_support::TempFolder;

namespace {

// Every row of a table as its values joined by '|', sorted (the file fixes its own row order).
std::vector<std::string> tableRows(db::Connection& c, const std::string& table) {
  // Every column is read as text, so values compare as stored strings, in the table's own column
  // order.
  auto rows = c.query("select * from " + table);
  std::vector<std::string> out;
  for (size_t r = 0; r < rows.rowCount(); ++r) {
    std::string line;
    // Empty values show up as adjacent bars, so the placeholder bid becomes
    // "1X|本地|P1|1||||||||1|".
    for (size_t col = 0; col < rows.columnCount(); ++col) line += (col ? "|" : "") + rows.text(r, col);
    out.push_back(line);
  }
  // Sorting makes the result independent of the order the query returns rows in.
  std::sort(out.begin(), out.end());
  return out;
}

// The defaulted == compares all three vectors, so one EXPECT_EQ checks the whole market.
struct Tables {
  std::vector<std::string> orders, bidding, forecast;
  bool operator==(const Tables&) const = default;
};

Tables snapshot(db::Connection& c) {
  // The member order (orders, bidding, forecast) is the order the Tables{...} literals in the
  // tests use.
  return {tableRows(c, "市场订单"), tableRows(c, "竞拍订单"), tableRows(c, "市场预测")};
}

// A market of years 1 to 9 with a few awkward values: quotes, commas, an injected statement,
// a value that names a section.
void fillMarket(db::Connection& c) {
  // Each year adds two orders, one bid and two forecasts. With the extra rows below, that gives 19
  // orders, 10 bids and 18 forecasts.
  for (int year = 1; year <= 9; ++year) {
    std::string y = std::to_string(year);
    c.execute("insert into 市场订单 values('" + y + "RP20108','P2','4','5.3','21','2','','区域','" + y +
              "','','','','','1','')");
    c.execute("insert into 市场订单 values('" + y + "LP10208','P1','3','4.7','14','0','1-2季度','本地','" + y +
              "','U3','5','8','1','','1')");
    c.execute("insert into 竞拍订单 values('" + y + "J01','国际','P4','2','1','','','','','','','" + y + "','')");
    // The L quantity falls (39 down to 31) and the C quantity rises (3 up to 27), so no two
    // forecast rows are equal.
    c.execute("insert into 市场预测 values('" + y + "','L','P1','" + std::to_string(40 - year) + "','5.2')");
    c.execute("insert into 市场预测 values('" + y + "','C','P4','" + std::to_string(year * 3) + "','8.5')");
  }
  // A doubled quote in an SQL literal stores one quote, so the last value is O'Brien, 'x'. It
  // holds both quotes and a comma.
  c.execute(
      "insert into 市场订单 values('1CP40308','P4','1','9','9','4','','国际','1','','','','','',"
      "'O''Brien, ''x''')");
  // This year-2 bid stores a value that reads like an SQL statement, the value a','b, and a last
  // value spelled exactly like a section marker.
  c.execute(
      "insert into 竞拍订单 values('2J02','亚洲','P3','3','''); delete from 市场预测 --','1','9','27','',"
      "'a'',''b','','2','*****市场订单*****')");
}

// Deleting everything and then adding one row per table lets a test see whether an import emptied
// a table, refilled it, or never touched it.
void clearMarket(db::Connection& c) {
  c.execute("delete from 市场订单; delete from 竞拍订单; delete from 市场预测");
  c.execute("insert into 市场订单 values('X','P1','1','1','1','0','','本地','1','','','','','','')");
  c.execute("insert into 竞拍订单 values('1X','本地','P1','1','','','','','','','','1','')");
  c.execute("insert into 市场预测 values('1','L','P1','1','1')");
}

// Reading in binary keeps CR LF and the GBK bytes as written, so files can be compared byte for
// byte.
std::string fileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Writing in binary does no newline translation, so tests can build files with bare LF, bare CR,
// NUL bytes or broken lines.
void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Lines as written by hand: UTF-8 text, converted to GBK, each ended by CR LF.
void writeLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
  core::writeGbkLines(file, lines);
}

// These rows have 15, 13 and 5 values: the counts the import's error messages demand for the
// order, bidding and forecast sections.
const std::string kOrder = "'1LP10108','P1','4','5.3','21','2','','本地','1','','','','','',''";
const std::string kBid = "'1J01','本地','P1','2','','','','','','','','1',''";
const std::string kForecast = "'1','L','P1','40','5.2'";

}  // namespace

TEST(OrderFile, WritingThenImportingReproducesTheThreeTables) {
  TempDatabase db;
  TempFolder folder;
  auto& c = db.connection();
  fillMarket(c);
  const Tables before = snapshot(c);
  auto file = folder.path() / "9年_8组_市场订单.csv";
  // 8 is the company count put into the header. true writes the forecast section.
  writeOrderFile(c, file, 8, true);
  // Clearing first means that a matching snapshot after import can only come from the file.
  clearMarket(c);
  // Importing for 9 years keeps every year 1 to 9 that fillMarket wrote.
  importOrderFile(c, file, 9, true);
  EXPECT_EQ(snapshot(c), before);
  // 19 = 2 orders × 9 years + 1CP40308.
  EXPECT_EQ(before.orders.size(), 19u);

  // Quotes inside values are doubled on writing; a value naming a section stays a value.
  auto lines = core::readGbkLines(file);
  // The file is read back as decoded lines. The inner quotes must appear doubled, and a value that
  // names a section must stay inside its data line.
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "'1CP40308','P4','1','9','9','4','','国际','1','','','','','','O''Brien, ''x'''"),
            lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "'2J02','亚洲','P3','3','''); delete from 市场预测 --','1','9','27','','a'',''b','','2',"
                      "'*****市场订单*****'"),
            lines.end());
}

// The values the system does not read as numbers are the companies' to fill: text in any of them
// goes out with an export and comes back with its import.
TEST(OrderFile, TextInEveryValueTheSystemDoesNotReadRoundTrips) {
  struct Case {
    const char* table;
    std::string row;
  };
  const std::vector<Case> cases{
      {"竞拍订单", "'1LJ01','本地','P1','3','1','','a','b','c','d','e','1','x'"},
      {"竞拍订单", "'1LJ02','甲','乙','','丙','丁','1.5.5','--','''q''','N/A','u3 ','1',' '"},
      {"市场订单", "'1LP10108','乙','4','5.3','21','2','三季度','某地','1','u3','12abc','第3季','完','是','否'"},
      {"市场预测", "'1','某','P九','40','5.2'"},
  };
  // Each case gets its own database and folder, so a failure in one cannot leak into the next.
  for (const auto& test : cases) {
    SCOPED_TRACE(test.row);
    TempDatabase db;
    TempFolder folder;
    auto& c = db.connection();
    clearMarket(c);
    // The table now holds its placeholder row plus the case row. Both are year 1, so a 6-year
    // import keeps them.
    c.execute(std::string("insert into ") + test.table + " values(" + test.row + ")");
    const Tables before = snapshot(c);
    auto file = folder.path() / "round.csv";
    writeOrderFile(c, file, 8, true);
    // Only the case's table is emptied. The import has to restore it from the file, while the
    // other two tables are replaced by their own exported rows.
    c.execute(std::string("delete from ") + test.table);
    importOrderFile(c, file, 6, true);
    EXPECT_EQ(snapshot(c), before);
  }
}

TEST(OrderFile, LinesAreGbkWithCrLfInTheWrittenOrder) {
  TempDatabase db;
  TempFolder folder;
  auto& c = db.connection();
  c.execute("insert into 市场订单 values('2CP10116','P1','1','4','4','1','','国际','2','','','','','','')");
  c.execute("insert into 市场订单 values('2LP20116','P2','1','4','4','1','','本地','2','','','','','','')");
  c.execute("insert into 市场订单 values('1IP10116','P1','1','4','4','1','','亚洲','1','','','','','','')");
  c.execute("insert into 市场订单 values('2LP10116','P1','1','4','4','1','','本地','2','','','','','','')");
  c.execute("insert into 市场预测 values('1','C','P1','5','4')");
  c.execute("insert into 市场预测 values('1','R','P2','5','4')");
  c.execute("insert into 市场预测 values('1','R','P1','5','4')");
  auto file = folder.path() / "out.csv";
  // The same file is overwritten for 16 and then 8 companies. Only the header changes between the
  // two.
  for (int companies : {16, 8}) {
    writeOrderFile(c, file, companies, true);
    // Rows come out in a fixed order, not insertion order. Year 1 comes before year 2. Within year
    // 2, the 本地 rows come before 国际 and P1 before P2. The forecast lists R before C. The empty
    // bidding section still writes its marker.
    std::string expected = core::utf8ToGbk(orders::orderFileHeader(companies) + "\r\n" +
                                           "'1IP10116','P1','1','4','4','1','','亚洲','1','','','','','',''\r\n"
                                           "'2LP10116','P1','1','4','4','1','','本地','2','','','','','',''\r\n"
                                           "'2LP20116','P2','1','4','4','1','','本地','2','','','','','',''\r\n"
                                           "'2CP10116','P1','1','4','4','1','','国际','2','','','','','',''\r\n"
                                           "*****竞拍订单*****\r\n"
                                           "*****市场预测*****\r\n"
                                           "'1','R','P1','5','4'\r\n"
                                           "'1','R','P2','5','4'\r\n"
                                           "'1','C','P1','5','4'\r\n");
    EXPECT_EQ(fileBytes(file), expected);
  }
  // The company count appears in the header as two digits, so 8 becomes 08.
  EXPECT_EQ(orders::orderFileHeader(16), "*09*16***市场订单*****");
  EXPECT_EQ(orders::orderFileHeader(8), "*09*08***市场订单*****");
  // 市 is CA D0 in GBK.
  EXPECT_EQ(fileBytes(file).substr(0, 13), "*09*08***\xCA\xD0\xB3\xA1");
  // The ready-made name always says 9 years. The default name takes the year count first and the
  // company count second.
  EXPECT_EQ(orders::readyMadeOrderFileName(12), "9年_12组_市场订单.csv");
  EXPECT_EQ(orders::defaultOrderFileName(6, 8), "6年_8组_市场订单.csv");
}

// Orders and bids alike in year, market and product follow their numbers, whatever order they
// were written in, so every engine writes the same file.
TEST(OrderFile, RowsAlikeInYearMarketAndProductFollowTheirNumbers) {
  TempDatabase db;
  TempFolder folder;
  auto& c = db.connection();
  for (const char* number : {"1LP10316", "1LP10116", "1LP10216"})
    c.execute(std::string("insert into 市场订单 values('") + number +
              "','P1','1','4','4','1','','本地','1','','','','','','')");
  for (const char* number : {"1J03", "1J01", "1J02"})
    c.execute(std::string("insert into 竞拍订单 values('") + number + "','本地','P1','2','','','','','','','','1','')");
  auto file = folder.path() / "out.csv";
  // false leaves the forecast out, yet its marker is still written, with no lines after it.
  writeOrderFile(c, file, 8, false);
  // The rows were inserted as 03, 01, 02 but are written in number order.
  std::string expected = core::utf8ToGbk(orders::orderFileHeader(8) + "\r\n" +
                                         "'1LP10116','P1','1','4','4','1','','本地','1','','','','','',''\r\n"
                                         "'1LP10216','P1','1','4','4','1','','本地','1','','','','','',''\r\n"
                                         "'1LP10316','P1','1','4','4','1','','本地','1','','','','','',''\r\n"
                                         "*****竞拍订单*****\r\n"
                                         "'1J01','本地','P1','2','','','','','','','','1',''\r\n"
                                         "'1J02','本地','P1','2','','','','','','','','1',''\r\n"
                                         "'1J03','本地','P1','2','','','','','','','','1',''\r\n"
                                         "*****市场预测*****\r\n");
  EXPECT_EQ(fileBytes(file), expected);
}

TEST(OrderFile, ANineYearFileImportedForSixYearsLoadsYearsOneToSix) {
  TempDatabase db;
  TempFolder folder;
  auto& c = db.connection();
  fillMarket(c);
  auto file = folder.path() / "9.csv";
  writeOrderFile(c, file, 8, true);
  clearMarket(c);
  // Only years 1 to 6 are loaded. Orders: 2 × 6 + 1CP40308 = 13. Bids: 6 + 2J02 = 7. Forecasts: 2
  // × 6 = 12.
  importOrderFile(c, file, 6, true);
  EXPECT_EQ(db.scalar("select count(*) from 市场订单"), "13");
  EXPECT_EQ(db.scalar("select max(CONVERT(float, 年度)) from 市场订单"), "6");
  EXPECT_EQ(db.scalar("select count(*) from 竞拍订单"), "7");
  EXPECT_EQ(db.scalar("select max(CONVERT(float, 年度)) from 竞拍订单"), "6");
  EXPECT_EQ(db.scalar("select count(*) from 市场预测"), "12");
  EXPECT_EQ(db.scalar("select max(CONVERT(float, 年度)) from 市场预测"), "6");
}

TEST(OrderFile, LinesOfLaterYearsAreSkippedUnread) {
  TempDatabase db;
  TempFolder folder;
  auto file = folder.path() / "later.csv";
  // Three lines lead with a year above 6: one before the header, one with 4 values and one with a
  // trailing comma. None of them are valid data lines.
  core::writeGbkLines(file, {"'9','L','P1','40'", orders::orderFileHeader(8), kOrder, "*****市场预测*****",
                             "'1','L','P1','40','5.2'", "'9','L','P1','40'", "'7','L','P1','40','5.2',"});
  // With 6 years those three lines are skipped before any check, so only year 1 of the forecast is
  // loaded. With 9 years they are read, and the import throws.
  importOrderFile(db.connection(), file, 6, true);
  EXPECT_EQ(db.scalar("select count(*) from 市场预测"), "1");
  EXPECT_THROW(importOrderFile(db.connection(), file, 9, true), OrderFileError);
}

TEST(OrderFile, SectionsReplaceOnlyTheirTables) {
  TempDatabase db;
  TempFolder folder;
  auto& c = db.connection();
  auto file = folder.path() / "f.csv";
  const std::string header = orders::orderFileHeader(8);

  // Without the forecast the import stops at its marker: what follows is not even read.
  clearMarket(c);
  writeLines(file, {header, kOrder, "*****竞拍订单*****", kBid, "*****市场预测*****", "not a data line"});
  // false stops at the forecast marker. 市场预测 keeps its placeholder, and the line after the marker
  // never gets parsed.
  importOrderFile(c, file, 6, false);
  EXPECT_EQ(tableRows(c, "市场订单"), (std::vector<std::string>{"1LP10108|P1|4|5.3|21|2||本地|1||||||"}));
  EXPECT_EQ(tableRows(c, "竞拍订单"), (std::vector<std::string>{"1J01|本地|P1|2||||||||1|"}));
  EXPECT_EQ(tableRows(c, "市场预测"), (std::vector<std::string>{"1|L|P1|1|1"}));

  // A file without a bidding section leaves 竞拍订单 alone.
  clearMarket(c);
  writeLines(file, {header, kOrder, "*****市场预测*****", kForecast});
  importOrderFile(c, file, 6, true);
  // With no bidding marker in the file, the placeholder bid row survives.
  EXPECT_EQ(tableRows(c, "竞拍订单"), (std::vector<std::string>{"1X|本地|P1|1||||||||1|"}));
  EXPECT_EQ(tableRows(c, "市场预测"), (std::vector<std::string>{"1|L|P1|40|5.2"}));

  // A marker empties its table even when no data lines follow; an export without the forecast
  // still writes the forecast marker, so importing it with the forecast empties 市场预测.
  clearMarket(c);
  writeLines(file, {header, kOrder, "*****竞拍订单*****", "*****市场预测*****"});
  importOrderFile(c, file, 6, true);
  // Markers with no data lines after them still empty their tables.
  EXPECT_EQ(snapshot(c), (Tables{{"1LP10108|P1|4|5.3|21|2||本地|1||||||"}, {}, {}}));
  clearMarket(c);
  // The placeholder tables are exported without the forecast. Importing with the forecast then
  // empties 市场预测, because the marker was written.
  writeOrderFile(c, file, 8, false);
  importOrderFile(c, file, 6, true);
  EXPECT_EQ(tableRows(c, "市场订单").size(), 1u);
  EXPECT_EQ(tableRows(c, "竞拍订单").size(), 1u);
  EXPECT_TRUE(tableRows(c, "市场预测").empty());

  // A repeated marker empties its table again.
  clearMarket(c);
  // The second orders marker empties 市场订单 again, dropping the row read before it, so only 2LP10108
  // remains.
  writeLines(file, {header, kOrder, "*****市场订单*****",
                    "'2LP10108','P1','4','5.3','21','2','','本地','2','','','','','',''"});
  importOrderFile(c, file, 6, true);
  EXPECT_EQ(db.scalar("select 订单号 from 市场订单"), "2LP10108");
  EXPECT_EQ(tableRows(c, "市场订单").size(), 1u);
}

TEST(OrderFile, ABadFileChangesNothingAndNamesItsLine) {
  const std::string header = orders::orderFileHeader(8);
  const std::string order14 = "'1LP10108','P1','4','5.3','21','2','','本地','1','','','','',''";
  struct Case {
    const char* name;
    std::string bytes;  // UTF-8 text, converted to GBK
    std::string message;
  };
  const std::vector<Case> cases{
      {"fourteen values", header + "\r\n" + kOrder + "\r\n" + order14 + "\r\n",
       "订单文件第 3 行: 应有 15 个值，实有 14 个"},
      {"bidding line with the forecast's count", header + "\r\n*****竞拍订单*****\r\n" + kForecast + "\r\n",
       "订单文件第 3 行: 应有 13 个值，实有 5 个"},
      {"forecast line with too many values", header + "\r\n*****市场预测*****\r\n" + kForecast + ",'x'\r\n",
       "订单文件第 3 行: 应有 5 个值，实有 6 个"},
      {"data before the first marker", kOrder + "\r\n" + header + "\r\n" + kOrder + "\r\n",
       "订单文件第 1 行: 数据行出现在第一个分段标记之前"},
      {"empty line in the middle", header + "\r\n" + kOrder + "\r\n\r\n*****竞拍订单*****\r\n",
       "订单文件第 3 行: 空行"},
      {"blank line at the end", header + "\r\n" + kOrder + "\r\n  \r\n", "订单文件第 3 行: 空行"},
      {"two line ends at the end", header + "\r\n" + kOrder + "\r\n\r\n", "订单文件第 3 行: 空行"},
      {"unescaped quote inside a value", header + "\r\n*****市场预测*****\r\n'1','L','P'1','40','5.2'\r\n",
       "订单文件第 3 行: 第 3 个值的结尾引号之后应为逗号或行尾"},
      {"value without closing quote", header + "\r\n*****市场预测*****\r\n'1','L','P1','40','5.2\r\n",
       "订单文件第 3 行: 第 5 个值缺少结尾的单引号"},
      {"value without quotes", header + "\r\n*****市场预测*****\r\n'1','L','P1',40,'5.2'\r\n",
       "订单文件第 3 行: 第 4 个值应以单引号开头"},
      {"blank after a comma", header + "\r\n*****市场预测*****\r\n'1','L','P1', '40','5.2'\r\n",
       "订单文件第 3 行: 第 4 个值应以单引号开头"},
      {"trailing comma", header + "\r\n*****市场预测*****\r\n'1','L','P1','40','5.2',\r\n",
       "订单文件第 3 行: 第 6 个值应以单引号开头"},
      {"no market order at all",
       header + "\r\n*****竞拍订单*****\r\n" + kBid + "\r\n*****市场预测*****\r\n" + kForecast,
       "订单文件中没有第 1 到 9 年的市场订单，未导入"},
      {"only the header", header + "\r\n", "订单文件中没有第 1 到 9 年的市场订单，未导入"},
      {"marker with a data line after it on the same line", header + kOrder + "\r\n",
       "订单文件第 1 行: 数据行出现在第一个分段标记之前"},
      {"marker inside a line", "x" + header + "\r\n" + kOrder + "\r\n",
       "订单文件第 1 行: 数据行出现在第一个分段标记之前"},
      {"price 1e308", header + "\r\n'1LP10108','P1','4','1e308','21','2','','本地','1','','','','','',''\r\n",
       "订单文件第 2 行: 第 4 个值“1e308”不是有效的数值"},
      {"total of 309 digits",
       header + "\r\n'1LP10108','P1','4','5.3','" + std::string(309, '9') + "','2','','本地','1','','','','','',''\r\n",
       "订单文件第 2 行: 第 5 个值“" + std::string(309, '9') + "”不是有效的数值"},
      {"forecast quantity NaN", header + "\r\n" + kOrder + "\r\n*****市场预测*****\r\n'1','L','P1','NaN','5.2'\r\n",
       "订单文件第 4 行: 第 4 个值“NaN”不是有效的数值"},
      {"bidding quantity inf after a good bidding line",
       header + "\r\n" + kOrder + "\r\n*****竞拍订单*****\r\n" + kBid +
           "\r\n'1J02','本地','P1','inf','','','a','b','c','','','1',''\r\n",
       "订单文件第 5 行: 第 4 个值“inf”不是有效的数值"},
      {"bidding year text after a good bidding line",
       header + "\r\n" + kOrder + "\r\n*****竞拍订单*****\r\n" + kBid +
           "\r\n'1J02','本地','P1','2','','','','','','','','1x',''\r\n",
       "订单文件第 5 行: 第 12 个值“1x”不是有效的数值"},
      {"statement instead of values",
       header + "\r\n" + kOrder + "\r\n*****竞拍订单*****\r\n" + kBid + "\r\n'1'); delete from 市场预测; --\r\n",
       "订单文件第 5 行: 第 1 个值的结尾引号之后应为逗号或行尾"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    TempDatabase db;
    TempFolder folder;
    auto& c = db.connection();
    clearMarket(c);
    const Tables before = snapshot(c);
    auto file = folder.path() / "bad.csv";
    // The case text is UTF-8 in the source and is converted so the file is valid GBK. Each failure
    // therefore comes from the content, not the encoding.
    writeBytes(file, core::utf8ToGbk(test.bytes));
    try {
      // 9 years makes every line in range, so no bad line is skipped by year.
      importOrderFile(c, file, 9, true);
      ADD_FAILURE() << "imported";
    } catch (const OrderFileError& e) {
      EXPECT_EQ(std::string(e.what()), test.message);
    }
    EXPECT_EQ(snapshot(c), before);
  }
}

TEST(OrderFile, AFileEndingWithCrLfHasNoEmptyLastLineAndAMissingEndIsFine) {
  TempDatabase db;
  TempFolder folder;
  auto& c = db.connection();
  auto file = folder.path() / "f.csv";
  // A final CR LF does not create an empty last line, and a file with no final line end imports
  // the same way.
  for (const char* end : {"\r\n", ""}) {
    clearMarket(c);
    writeBytes(file, core::utf8ToGbk(orders::orderFileHeader(8) + "\r\n" + kOrder + end));
    importOrderFile(c, file, 6, true);
    EXPECT_EQ(tableRows(c, "市场订单"), (std::vector<std::string>{"1LP10108|P1|4|5.3|21|2||本地|1||||||"}));
  }
  // A missing file raises core::FileError, not OrderFileError.
  EXPECT_THROW(importOrderFile(c, folder.path() / "missing.csv", 6, true), core::FileError);
}

TEST(OrderFile, LinesEndedByCrLfLfOrCrAloneImportAlike) {
  TempDatabase db;
  TempFolder folder;
  auto& c = db.connection();
  const std::vector<std::string> lines{orders::orderFileHeader(8),
                                       kOrder,
                                       "'2RP20108','P2','3','7.1','21','1','','区域','2','','','','','',''",
                                       "*****竞拍订单*****",
                                       kBid,
                                       "*****市场预测*****",
                                       kForecast};
  auto file = folder.path() / "ends.csv";
  // This holds the CR LF result from the first pass. The LF and CR passes must reproduce it
  // exactly.
  std::optional<Tables> crLf;
  // The std::string copy lets the comparisons below use ==.
  for (const std::string end : {"\r\n", "\n", "\r"}) {
    SCOPED_TRACE(end == "\r" ? "CR" : end == "\n" ? "LF" : "CR LF");
    std::string text;
    for (const auto& line : lines) text += line + end;
    writeBytes(file, core::utf8ToGbk(text));
    clearMarket(c);
    importOrderFile(c, file, 9, true);
    Tables imported = snapshot(c);
    EXPECT_EQ(imported.orders.size(), 2u);
    EXPECT_EQ(imported.bidding.size(), 1u);
    EXPECT_EQ(imported.forecast, (std::vector<std::string>{"1|L|P1|40|5.2"}));
    if (!crLf) crLf = imported;
    EXPECT_EQ(imported, *crLf);
  }
}

TEST(OrderFile, Utf8AndNulFilesAreRefusedAndChangeNothing) {
  TempDatabase db;
  TempFolder folder;
  auto& c = db.connection();
  auto file = folder.path() / "bad.csv";
  const std::string text = orders::orderFileHeader(8) + "\r\n" + kOrder + "\r\n";
  const std::string gbk = core::utf8ToGbk(text);
  struct Case {
    const char* name;
    std::string bytes;
    std::string message;
  };
  const std::vector<Case> cases{
      {"UTF-8", text, "文件 " + file.string() + " 是 UTF-8 编码，应为 GBK 编码"},
      {"NUL", gbk + std::string("'1','L'\0,'P1'\r\n", 15), "文件 " + file.string() + " 第 3 行含有 NUL 字节"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    clearMarket(c);
    const Tables before = snapshot(c);
    writeBytes(file, test.bytes);
    try {
      importOrderFile(c, file, 9, true);
      ADD_FAILURE() << "imported";
    } catch (const core::FileError& e) {
      EXPECT_EQ(std::string(e.what()), test.message);
    }
    // Both refusals leave the tables as clearMarket left them.
    EXPECT_EQ(snapshot(c), before);
  }
}
