#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>

#include "core/Refusal.h"
#include "orders/MarketForecast.h"
#include "sheet/CellRef.h"
#include "sheet/Error.h"
#include "support/Engines.h"
#include "support/ReadBack.h"
#include "support/TempDatabase.h"

using namespace orders;
using testing_support::rowsOf;
using testing_support::TempDatabase;
using testing_support::TempFolder;

namespace {

const std::string kSelectLocal = "select 年度,产品,产量,单价 from 市场预测 where 市场='L' order by 产品,年度";

class MarketForecastTest : public ::testing::Test {
 protected:
  db::Connection& connection() { return database.connection(); }
  void insert(const std::string& year, const std::string& letter, const std::string& product,
              const std::string& quantity, const std::string& price) {
    connection().execute("insert into 市场预测 values('" + year + "','" + letter + "','" + product + "','" + quantity +
                         "','" + price + "')");
  }
  // Every year 1 to 6 and product of a market, the quantity 10 * year + product, the price
  // year + product / 10 + 0.05 (so each shows rounded up).
  void insertMarket(const std::string& letter, int offset = 0) {
    for (int y = 1; y <= 6; ++y)
      for (int p = 1; p <= 4; ++p)
        insert(std::to_string(y), letter, "P" + std::to_string(p), std::to_string(10 * y + p + offset),
               std::to_string(y + offset) + "." + std::to_string(p) + "5");
  }
  void load(const std::string& letter, int years = 6) {
    数量表格初始化(quantities, years);
    价格表格初始化(prices, years);
    显示数据表(connection(), letter, years, quantities, prices);
  }
  // A company's program (or a trigger of the administrator) refusing some statement.
  void refuseWithTrigger(const std::string& trigger) {
    sqlite3* plain = nullptr;
    ASSERT_EQ(sqlite3_open((database.dataPath() / "zaz.mdf").c_str(), &plain), SQLITE_OK);
    sqlite3_busy_timeout(plain, 10000);
    EXPECT_EQ(sqlite3_exec(plain, trigger.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(plain);
    sqlite3_close(plain);
  }

  TempDatabase database;
  core::TextGrid quantities, prices;
};

}  // namespace

TEST(ForecastPrice, ShowsOneDecimalRoundedOnTheDecimalValue) {
  const std::pair<std::string, std::string> cases[] = {
      {"5.25", "5.3"},   {"2.35", "2.4"},   {"4.449", "4.4"}, {"5", "5.0"},   {"-0.04", "0.0"},
      {"-1.25", "-1.3"}, {" 7.05 ", "7.1"}, {"", ""},         {"abc", "abc"}, {"5'", "5'"}};
  for (const auto& [stored, shown] : cases) EXPECT_EQ(formatPrice(stored), shown) << stored;
}

TEST_F(MarketForecastTest, GridsAreLaidOutWithAFixedRowAndColumnPerYearCount) {
  for (int years : {4, 6}) {
    数量表格初始化(quantities, years);
    EXPECT_EQ(quantities.rows(), years + 1);
    EXPECT_EQ(quantities.columns(), 5);
    EXPECT_EQ(quantities.fixedRows, 1);
    EXPECT_EQ(quantities.fixedColumns, 1);
    EXPECT_EQ(quantities.text(0, 1), "P1");
    EXPECT_EQ(quantities.text(0, 4), "P4");
    EXPECT_EQ(quantities.text(1, 0), "1年");
    EXPECT_EQ(quantities.text(years, 0), std::to_string(years) + "年");
    EXPECT_TRUE(quantities.cell(years, 4).editable);
    EXPECT_FALSE(quantities.cell(0, 1).editable);
  }
}

TEST_F(MarketForecastTest, LoadingShowsTheMarketsRowsWithPricesToOneDecimal) {
  insert("1", "L", "P1", "40", "5.25");
  insert("2", "L", "P1", "38", "5");
  insert("1", "L", "P3", "12", "8.349");
  insert("1", "R", "P1", "99", "9.9");  // another market
  insert("7", "L", "P1", "77", "7.7");  // beyond the year count
  load("L");
  EXPECT_EQ(quantities.text(1, 1), "40");
  EXPECT_EQ(prices.text(1, 1), "5.3");
  EXPECT_EQ(quantities.text(2, 1), "38");
  EXPECT_EQ(prices.text(2, 1), "5.0");
  EXPECT_EQ(quantities.text(1, 3), "12");
  EXPECT_EQ(prices.text(1, 3), "8.3");
  // A year without a row shows empty cells.
  EXPECT_EQ(quantities.text(3, 1), "");
  EXPECT_EQ(prices.text(1, 2), "");
}

TEST_F(MarketForecastTest, SavingWritesEveryCellAsShownAndTypedAndOnlyExistingRows) {
  insert("1", "L", "P1", "40", "5.25");
  insert("2", "L", "P2", "30", "6.04");
  insert("1", "R", "P1", "99", "9.95");
  load("L");
  quantities.setText(2, 2, " 31 ");  // blanks around a number are stored as typed
  prices.setText(2, 2, "6.5");
  quantities.setText(3, 3, "5");  // no row for year 3, P3: nothing is inserted
  saveForecast(connection(), "L", 6, quantities, prices);
  EXPECT_EQ(rowsOf(connection(), kSelectLocal),
            (testing_support::Rows{{"1", "P1", "40", "5.3"}, {"2", "P2", " 31 ", "6.5"}}));
  EXPECT_EQ(database.scalar("select 单价 from 市场预测 where 市场='R'"), "9.95");
}

TEST_F(MarketForecastTest, ACellThatIsNotANumberIsRefusedBeforeAnythingIsWritten) {
  insertMarket("L");
  const auto before = rowsOf(connection(), kSelectLocal);
  struct Case {
    int row, column;
    bool price;
    std::string text, message;
  };
  const Case cases[] = {
      {2, 3, false, "abc", "第2年P3产品的产量“abc”不是数字，请修改后再保存"},
      {6, 4, true, "约5", "第6年P4产品的单价“约5”不是数字，请修改后再保存"},
      {1, 1, true, "'", "第1年P1产品的单价“'”不是数字，请修改后再保存"},
      {4, 2, false, " ", "第4年P2产品的产量“ ”不是数字，请修改后再保存"},
      // What the order generation would refuse later is refused at saving, with the same message.
      {3, 1, false, "12abc", "第3年P1产品的产量“12abc”不是数字，请修改后再保存"},
      {3, 1, false, "1'2", "第3年P1产品的产量“1'2”不是数字，请修改后再保存"},
      {3, 1, false, "3.7", "第3年P1产品的产量“3.7”不是数字，请修改后再保存"},
      {3, 1, false, "-4", "第3年P1产品的产量“-4”不是数字，请修改后再保存"},
      {5, 2, true, "6.5' or '1'='1", "第5年P2产品的单价“6.5' or '1'='1”不是数字，请修改后再保存"},
      {5, 2, true, "5.5元", "第5年P2产品的单价“5.5元”不是数字，请修改后再保存"},
  };
  for (const auto& c : cases) {
    load("L");
    quantities.setText(1, 1, "999");  // an edit before the bad cell is not written either
    (c.price ? prices : quantities).setText(c.row, c.column, c.text);
    try {
      saveForecast(connection(), "L", 6, quantities, prices);
      ADD_FAILURE() << c.text << " was saved";
    } catch (const core::Refusal& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    EXPECT_EQ(rowsOf(connection(), kSelectLocal), before) << c.text;
  }
  // Empty cells stay allowed.
  load("L");
  quantities.setText(1, 1, "");
  prices.setText(1, 1, "");
  saveForecast(connection(), "L", 6, quantities, prices);
  EXPECT_EQ(rowsOf(connection(), "select 产量,单价 from 市场预测 where 市场='L' and 年度='1' and 产品='P1'"),
            (testing_support::Rows{{"", ""}}));
}

TEST_F(MarketForecastTest, AFailingUpdateChangesNothing) {
  ZORADA_SKIP_ON_SERVER();
  insertMarket("L");
  const auto before = rowsOf(connection(), kSelectLocal);
  refuseWithTrigger(
      "create trigger refuse_p4 before update on 市场预测 when new.产品='P4' begin select raise(abort, '拒绝'); end");
  load("L");
  for (int y = 1; y <= 6; ++y)
    for (int p = 1; p <= 4; ++p) quantities.setText(y, p, "1");
  EXPECT_THROW(saveForecast(connection(), "L", 6, quantities, prices), db::Error);
  EXPECT_EQ(rowsOf(connection(), kSelectLocal), before);
}

TEST_F(MarketForecastTest, ChartValuesFollowTheStoredForecastEditsAndColourBoxes) {
  insert("1", "L", "P1", "40", "5.25");
  insert("3", "L", "P1", "20", "4");
  insert("2", "L", "P2", "30", "6.04");
  load("L", 3);
  auto chart = loadForecastChart(connection(), "L", 3, {true, true, true, true});
  ASSERT_EQ(chart.years, 3);
  EXPECT_EQ(chart.quantity[0][0], 40);
  EXPECT_EQ(chart.quantity[1][0], 0);  // no row for year 2: the bar is 0, year 3 stays in place
  EXPECT_EQ(chart.quantity[2][0], 20);
  EXPECT_EQ(chart.quantity[1][1], 30);
  EXPECT_DOUBLE_EQ(*chart.price[0][0], 5.3);  // as the grid shows it
  EXPECT_DOUBLE_EQ(*chart.price[1][1], 6.0);
  // A year without a price is a gap in the line, not a fall to 0.
  EXPECT_EQ(chart.price[0][1], std::nullopt);
  EXPECT_DOUBLE_EQ(*chart.price[0][2], 4.0);
  EXPECT_EQ(chart.price[1][0], std::nullopt);

  // An edited cell moves its bar or point at once.
  quantities.setText(2, 2, "45");
  chart.quantityEdited(quantities, 2, 2);
  EXPECT_EQ(chart.quantity[1][1], 45);
  prices.setText(3, 1, "7.5");
  chart.priceEdited(prices, 3, 1);
  EXPECT_DOUBLE_EQ(*chart.price[0][2], 7.5);
  EXPECT_EQ(chart.quantity[2][0], 20);     // the price edit leaves the bars alone
  for (const char* blank : {"", "abc"}) {  // an emptied or unreadable price opens a gap
    prices.setText(3, 1, blank);
    chart.priceEdited(prices, 3, 1);
    EXPECT_EQ(chart.price[0][2], std::nullopt) << blank;
  }

  // A cleared colour box: the product's line is flat at 0 and stays so after an edit.
  chart.shown = {true, false, true, true};
  reloadPriceLines(connection(), "L", chart);
  EXPECT_EQ(chart.price[1], (std::vector<std::optional<double>>{0.0, 0.0, 0.0}));
  EXPECT_DOUBLE_EQ(*chart.price[0][0], 5.3);
  EXPECT_EQ(chart.quantity[1][1], 45);  // the bars are not touched
  prices.setText(2, 2, "9");
  chart.priceEdited(prices, 2, 2);
  EXPECT_EQ(chart.price[1], (std::vector<std::optional<double>>{0.0, 0.0, 0.0}));
}

namespace {

class ForecastExportTest : public MarketForecastTest {
 protected:
  const std::filesystem::path kTemplate = std::filesystem::path(ZORADA_TEMPLATES) / kForecastTemplate;
  TempFolder folder;
};

std::string cell(int row, int column) { return "cell 市场预测!" + sheet::CellRef{row, column}.text() + " "; }

}  // namespace

TEST_F(ForecastExportTest, WritesTheFiveMarketsInTheirBlocksFromTheDatabase) {
  const char* letters[] = {"L", "R", "D", "I", "C"};
  for (int m = 0; m < 5; ++m) insertMarket(letters[m], 100 * m);
  connection().execute("update 市场预测 set 单价='待定' where 市场='I' and 年度='2' and 产品='P3'");
  connection().execute("update 市场预测 set 产量='' where 市场='C' and 年度='6' and 产品='P4'");
  const auto target = folder.path() / "预测.xlsx";
  exportForecast(connection(), 6, kTemplate, target);

  auto facts = testing_support::readBack(target);
  const int bases[] = {4, 17, 30, 43, 56};
  for (int m = 0; m < 5; ++m) {
    const int base = bases[m];
    for (int y = 1; y <= 6; ++y)
      for (int p = 1; p <= 4; ++p) {
        if (!(m == 4 && y == 6 && p == 4)) {
          EXPECT_TRUE(facts.count(cell(base + y, 11 + p) + "n " + std::to_string(10 * y + p + 100 * m) +
                                  " fmt=0 bold=0 border=1"))
              << letters[m] << y << p;
        }
        if (!(m == 3 && y == 2 && p == 3)) {
          EXPECT_TRUE(facts.count(cell(base + p, 17 + y) + "n " + std::to_string(y + 100 * m) + "." +
                                  std::to_string(p + 1) + " fmt=0.0 bold=0 border=1"))
              << letters[m] << y << p;
        }
      }
  }
  // A price that is no number goes in as text; an empty cell stays empty.
  EXPECT_TRUE(facts.count(cell(43 + 3, 17 + 2) + "s 待定 fmt=0.0 bold=0 border=1"));
  EXPECT_TRUE(facts.count(cell(56 + 6, 11 + 4) + "n None fmt=0 bold=0 border=1"));
  // The template's own captions stay.
  EXPECT_TRUE(facts.count(cell(55, 11) + "s 国际市场 fmt=General bold=1 border=0"));

  // Printed fitted to the page width, so the year-6 prices stay beside their block, and with the
  // pages broken between blocks: each block (caption row to year 6) whole on one page.
  EXPECT_TRUE(facts.count(
      "page 市场预测 paper=9 orientation=landscape fitToPage=1 fitToWidth=1 fitToHeight=0 margins=0.5,0.5,0.6,0.6"));
  EXPECT_TRUE(facts.count("printarea 市场预测!$K$1:$W$62"));
  std::vector<int> breaks;
  for (const auto& fact : facts)
    if (fact.starts_with("rowbreak 市场预测!")) breaks.push_back(std::stoi(fact.substr(fact.find('!') + 1)));
  std::sort(breaks.begin(), breaks.end());
  EXPECT_EQ(breaks, (std::vector<int>{28, 54}));
  auto height = [&](int row) {
    const std::string prefix = "height 市场预测!" + std::to_string(row) + " ";
    auto it = facts.lower_bound(prefix);
    return it != facts.end() && it->starts_with(prefix) ? std::stod(it->substr(prefix.size())) : 14.25;
  };
  const double page = 210 / 25.4 * 72 - 2 * 0.6 * 72;  // landscape A4 between the margins, in points
  int first = 1;
  for (int last : {28, 54, 62}) {
    double used = 0;
    for (int row = first; row <= last; ++row) used += height(row);
    EXPECT_LE(used, page) << "page from row " << first;
    first = last + 1;
  }
  for (int base : bases)
    for (int brk : breaks) EXPECT_FALSE(brk >= base - 1 && brk < base + 6) << "block at " << base;
}

TEST_F(ForecastExportTest, AFailureLeavesNoFileUnderTheChosenName) {
  insertMarket("L");
  // A missing template.
  auto target = folder.path() / "预测.xlsx";
  try {
    exportForecast(connection(), 6, folder.path() / "无此模板.xlsx", target);
    ADD_FAILURE() << "exported without a template";
  } catch (const sheet::Error& e) {
    EXPECT_EQ(e.kind(), sheet::Error::Kind::MissingTemplate);
    EXPECT_FALSE(std::string(e.what()).empty());
  }
  EXPECT_FALSE(std::filesystem::exists(target));
  // A folder that does not exist.
  target = folder.path() / "无此文件夹" / "预测.xlsx";
  EXPECT_THROW(exportForecast(connection(), 6, kTemplate, target), sheet::Error);
  EXPECT_FALSE(std::filesystem::exists(target));
  // A database failure: an existing file under the name is left as it was.
  target = folder.path() / "旧.xlsx";
  { std::ofstream(target) << "old"; }
  connection().execute("drop table 市场预测");
  EXPECT_THROW(exportForecast(connection(), 6, kTemplate, target), db::Error);
  std::ifstream in(target);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}
