// The order cards and the manual-play list, read back by an independent reader (openpyxl).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "db/Quote.h"
#include "orders/ManualPlayExport.h"
#include "orders/OrderCards.h"
#include "sheet/CellRef.h"
#include "sheet/Error.h"
#include "support/FileBytes.h"
#include "support/ReadBack.h"
#include "support/TempDatabase.h"

namespace {

namespace fs = std::filesystem;
using testing_support::bytesOf;
using testing_support::readBack;
using Facts = std::set<std::string>;

const fs::path kTemplates = ZORADA_TEMPLATES;

struct Order {
  std::string number, product, quantity, price, total, term, market, year, condition2, condition3;
};

// What openpyxl reads of one cell: "s <text> fmt=... bold=... border=...", or "" when nothing.
std::string cellFact(const Facts& facts, const std::string& sheet, int row, int column) {
  const std::string prefix = "cell " + sheet + "!" + sheet::CellRef{row, column}.text() + " ";
  auto it = facts.lower_bound(prefix);
  return it != facts.end() && it->starts_with(prefix) ? it->substr(prefix.size()) : "";
}
// Only the value: the type letter and the text before " fmt=".
std::string cellValue(const Facts& facts, const std::string& sheet, int row, int column) {
  std::string fact = cellFact(facts, sheet, row, column);
  return fact.substr(0, fact.rfind(" fmt="));
}

// The facts of the cells of some rows, keyed by position relative to the first row.
std::map<std::pair<int, int>, std::string> region(const Facts& facts, const std::string& sheet, int firstRow,
                                                  int lastRow, int firstColumn, int lastColumn) {
  std::map<std::pair<int, int>, std::string> cells;
  for (int r = firstRow; r <= lastRow; ++r)
    for (int c = firstColumn; c <= lastColumn; ++c) cells[{r - firstRow, c}] = cellFact(facts, sheet, r, c);
  return cells;
}

int lastCellRow(const Facts& facts, const std::string& sheet) {
  int last = 0;
  const std::string prefix = "cell " + sheet + "!";
  for (const auto& fact : facts)
    if (fact.starts_with(prefix)) {
      auto ref = sheet::CellRef::parse(fact.substr(prefix.size(), fact.find(' ', prefix.size()) - prefix.size()));
      if (ref) last = std::max(last, ref->row);
    }
  return last;
}

class OrderWorkbooksTest : public ::testing::Test {
 protected:
  db::Connection& c() { return db_.connection(); }
  void insert(const Order& o) {
    c().execute("insert into 市场订单 values(" + db::quote(o.number) + "," + db::quote(o.product) + "," +
                db::quote(o.quantity) + "," + db::quote(o.price) + "," + db::quote(o.total) + "," + db::quote(o.term) +
                ",''," + db::quote(o.market) + "," + db::quote(o.year) + ",'','','',''," + db::quote(o.condition2) +
                "," + db::quote(o.condition3) + ")");
  }
  fs::path out(const std::string& name) const { return folder_.path() / name; }

  testing_support::TempDatabase db_;
  testing_support::TempFolder folder_;
};

// Five orders in query order (year, market 本地 .. 国际, product), inserted out of that order.
const std::vector<Order> kFive = {
    {"2CP30101", "P3", "2", "8.5", "17", "3", "国际", "2", "", "1"},
    {"1LP10101", "P1", "4", "5.3", "21", "2", "本地", "1", "1", "1"},
    {"1RP20101", "P2", "3", "6", "18", "0", "区域", "1", "", ""},
    {"1LP20101", "P2", "1", "7", "7", "1", "本地", "1", "1", ""},
    {"2DP40101", "P4", "5", "10", "50", "4", "国内", "2", "0", "0"},
};
const std::vector<std::string> kFiveInQueryOrder = {"1LP10101", "1LP20101", "1RP20101", "2DP40101", "2CP30101"};

// The cells a card must show.
void expectCard(const Facts& facts, int k, const Order& o) {
  const int r = 1 + 7 * (k / 2), c = k % 2 == 0 ? 3 : 8;
  SCOPED_TRACE("card " + std::to_string(k) + " " + o.number);
  const std::string s = "当前订单";
  EXPECT_EQ(cellValue(facts, s, r, c - 2), "s 第 " + o.year + " 年");
  EXPECT_EQ(cellValue(facts, s, r, c - 1), "s " + o.market + "市场");
  EXPECT_EQ(cellValue(facts, s, r, c), "s " + o.number);
  EXPECT_EQ(cellValue(facts, s, r + 1, c), "s " + o.quantity);
  EXPECT_EQ(cellValue(facts, s, r + 1, c + 1), "s " + o.product);
  EXPECT_EQ(cellValue(facts, s, r + 2, c), "s " + o.price);
  EXPECT_EQ(cellValue(facts, s, r + 2, c + 1), "s M/个");
  EXPECT_EQ(cellValue(facts, s, r + 3, c), "s " + o.total);
  EXPECT_EQ(cellValue(facts, s, r + 3, c + 1), "s M");
  EXPECT_EQ(cellValue(facts, s, r + 4, c), "s " + o.term + " Q");
  EXPECT_EQ(cellValue(facts, s, r + 5, c), "s " + orders::certificationText(o.condition2, o.condition3));
  // The captions of the block stay as the template has them.
  EXPECT_EQ(cellValue(facts, s, r + 1, c - 2), "s 数量");
  EXPECT_EQ(cellValue(facts, s, r + 5, c - 2), "s 资质要求");
}

const Order& byNumber(const std::string& number) {
  for (const auto& o : kFive)
    if (o.number == number) return o;
  throw std::logic_error(number);
}

TEST(CertificationText, NinekAndFourteenKWithTwoBlanksBetween) {
  struct Case {
    const char *condition2, *condition3, *text;
  } cases[] = {{"1", "1", "9K  14K"}, {"1", "", "9K  "}, {"", "1", "  14K"}, {"0", "0", "  "}, {"", "", "  "}};
  for (const auto& c : cases) EXPECT_EQ(orders::certificationText(c.condition2, c.condition3), c.text);
}

TEST_F(OrderWorkbooksTest, CardsFillBlocksOfTwoAboveTheTemplateBlock) {
  const Facts blank = readBack(kTemplates / orders::kCardTemplate);
  ASSERT_FALSE(blank.empty());
  struct Case {
    size_t orders;
    int blocks;  // of seven rows; the cells end in row 6 of the last
  } cases[] = {{5, 3}, {2, 1}, {1, 1}, {0, 1}};
  for (const auto& test : cases) {
    SCOPED_TRACE(std::to_string(test.orders) + " orders");
    c().execute("delete from 市场订单");
    std::vector<std::string> expectedOrder;
    for (const auto& number : kFiveInQueryOrder)
      if (expectedOrder.size() < test.orders) expectedOrder.push_back(number);
    for (const auto& o : kFive)
      if (std::find(expectedOrder.begin(), expectedOrder.end(), o.number) != expectedOrder.end()) insert(o);
    const fs::path target = out("卡片" + std::to_string(test.orders) + ".xlsx");
    EXPECT_EQ(orders::exportOrderCards(c(), {}, kTemplates / orders::kCardTemplate, target),
              static_cast<int>(test.orders));
    const Facts facts = readBack(target);
    if (test.orders > 0) {
      EXPECT_EQ(lastCellRow(facts, "当前订单"), 7 * test.blocks - 1);
    }
    for (size_t k = 0; k < expectedOrder.size(); ++k)
      expectCard(facts, static_cast<int>(k), byNumber(expectedOrder[k]));
    // Every card has the template's merges, every block its row heights.
    const int blocks = test.blocks;
    int merges = 0;
    for (const auto& line : facts) merges += line.starts_with("merge ");
    EXPECT_EQ(merges, static_cast<int>(test.orders) * 8);  // number, five captions, payment term, certifications
    for (int b = 0; b < blocks; ++b) {
      EXPECT_TRUE(facts.count("height 当前订单!" + std::to_string(7 * b + 1) + " 22.5"));
      EXPECT_TRUE(facts.count("height 当前订单!" + std::to_string(7 * b + 7) + " 15"));
    }
    // A card place left empty is blank paper: no value, no border, no merge (no empty frame
    // printed on the last page).
    const int top = 7 * blocks - 6;
    std::map<std::pair<int, int>, std::string> blankCard;
    for (int r = 0; r <= 6; ++r)
      for (int col = 6; col <= 9; ++col) blankCard[{r, col}] = "";
    if (test.orders % 2 == 1) {
      EXPECT_EQ(region(facts, "当前订单", top, top + 6, 6, 9), blankCard);
    }
    if (test.orders == 0) {
      for (const auto& line : facts) EXPECT_FALSE(line.starts_with("cell ") || line.starts_with("merge ")) << line;
    }
  }
}

TEST_F(OrderWorkbooksTest, FiltersChooseYearMarketAndProductAndAreQuoted) {
  // Year 2 P1 orders of every market, inserted against the market order; others around them.
  const char* markets[] = {"国际", "亚洲", "本地", "国内", "区域"};
  for (const char* market : markets)
    insert({std::string("2") + market + "P1", "P1", "1", "5", "5", "1", market, "2", "", ""});
  insert({"2LP2", "P2", "1", "5", "5", "1", "本地", "2", "", ""});
  insert({"1LP1", "P1", "1", "5", "5", "1", "本地", "1", "", ""});
  insert({"", "P1", "1", "5", "5", "1", "本地", "2", "", ""});  // no number: never a card
  struct Case {
    orders::CardFilter filter;
    std::vector<std::string> numbers;
  } cases[] = {
      {{"2", "", "P1"}, {"2本地P1", "2区域P1", "2国内P1", "2亚洲P1", "2国际P1"}},
      {{"", "本地", ""}, {"1LP1", "2本地P1", "2LP2"}},
      {{"1", "", ""}, {"1LP1"}},
      {{"2", "本地' or '1'='1", ""}, {}},
      {{"3", "", ""}, {}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(orders::cardQuery(test.filter));
    const fs::path target = out("筛选.xlsx");
    EXPECT_EQ(orders::exportOrderCards(c(), test.filter, kTemplates / orders::kCardTemplate, target),
              static_cast<int>(test.numbers.size()));
    auto facts = readBack(target);
    for (size_t k = 0; k < test.numbers.size(); ++k)
      EXPECT_EQ(cellValue(facts, "当前订单", 1 + 7 * static_cast<int>(k / 2), k % 2 == 0 ? 3 : 8),
                "s " + test.numbers[k]);
  }
  EXPECT_NE(orders::cardQuery({"2", "本地' or '1'='1", "P1"}).find(" and 市场='本地'' or ''1''=''1' and 产品='P1'"),
            std::string::npos);
}

TEST_F(OrderWorkbooksTest, ManualPlayListPutsEveryOrderAboveTheModelRow) {
  const Facts blank = readBack(kTemplates / orders::kManualPlayTemplate);
  ASSERT_FALSE(blank.empty());
  // One market per year, so that the order does not hang on how market names compare.
  const std::vector<Order> list = {
      {"1LP10101", "P1", "4", "5.3", "21", "2", "本地", "1", "1", "1"},
      {"1LP20101", "P2", "1", "7", "7", "0", "本地", "1", "", "1"},
      {"2RP10101", "P1", "3", "6", "18", "1", "区域", "2", "1", ""},
      {"3CP40101", "P4", "2", "9.5", "19", "4", "国际", "3", "", ""},
  };
  for (auto it = list.rbegin(); it != list.rend(); ++it) insert(*it);
  const fs::path target = out("手工.xlsx");
  EXPECT_EQ(orders::exportManualPlayOrders(c(), kTemplates / orders::kManualPlayTemplate, target), 4);
  const Facts facts = readBack(target);
  const std::string s = "订单";
  const std::string textFormat = cellFact(blank, s, 2, 1).substr(cellFact(blank, s, 2, 1).rfind(" fmt="));
  EXPECT_EQ(textFormat, " fmt=@ bold=0 border=1");
  for (int k = 1; k <= 4; ++k) {
    const Order& o = list[k - 1];
    SCOPED_TRACE(o.number);
    const std::vector<std::string> expected = {
        std::to_string(k), o.year,     o.market,
        o.product,         o.quantity, o.price,
        o.total,           o.term,     orders::certificationText(o.condition2, o.condition3),
        o.number};
    for (int column = 1; column <= 10; ++column)
      EXPECT_EQ(cellFact(facts, s, k + 1, column), "s " + expected[column - 1] + textFormat) << column;
    // Column 11 is written empty, in the model row's format.
    EXPECT_EQ(cellFact(facts, s, k + 1, 11).substr(cellFact(facts, s, k + 1, 11).rfind(" fmt=")), textFormat);
    EXPECT_TRUE(facts.count("height 订单!" + std::to_string(k + 1) + " 18"));
  }
  EXPECT_EQ(cellValue(facts, s, 2, 9), "s 9K  14K");
  // The header row stays, the model row ends up just below the orders, nothing after it.
  EXPECT_EQ(region(facts, s, 1, 1, 1, 11), region(blank, s, 1, 1, 1, 11));
  EXPECT_EQ(region(facts, s, 6, 6, 1, 11), region(blank, s, 2, 2, 1, 11));
  EXPECT_EQ(lastCellRow(facts, s), 6);
  EXPECT_TRUE(facts.count("height 订单!6 18"));
}

// The list sorts its markets as a server sorts their names (pinyin: 本地, 国际, 国内, 区域, 亚洲) on
// every engine, and orders alike in year, market and product by their numbers.
TEST_F(OrderWorkbooksTest, ManualPlayListSortsMarketsAsAServerAndTiesByNumber) {
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"本地", "1LP10101"}, {"本地", "1LP10201"}, {"国际", "1CP10101"}, {"国内", "1DP10101"},
      {"区域", "1RP10101"}, {"亚洲", "1IP10101"}, {"本地", "2LP10101"}};
  for (auto it = expected.rbegin(); it != expected.rend(); ++it)
    insert({it->second, "P1", "1", "5", "5", "1", it->first, it->second.substr(0, 1), "", ""});
  const fs::path target = out("手工.xlsx");
  ASSERT_EQ(orders::exportManualPlayOrders(c(), kTemplates / orders::kManualPlayTemplate, target),
            int(expected.size()));
  const Facts facts = readBack(target);
  for (size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(cellValue(facts, "订单", int(k) + 2, 3), "s " + expected[k].first) << k;
    EXPECT_EQ(cellValue(facts, "订单", int(k) + 2, 10), "s " + expected[k].second) << k;
  }
}

// Cards alike in year, market and product come in the order of their numbers.
TEST_F(OrderWorkbooksTest, CardsAlikeInYearMarketAndProductFollowTheirNumbers) {
  for (const char* number : {"1LP10301", "1LP10101", "1LP10201"})
    insert({number, "P1", "1", "5", "5", "1", "本地", "1", "", ""});
  auto rows = c().query(orders::cardQuery({}));
  std::vector<std::string> numbers;
  for (size_t r = 0; r < rows.rowCount(); ++r) numbers.push_back(rows.text(r, "订单号"));
  EXPECT_EQ(numbers, (std::vector<std::string>{"1LP10101", "1LP10201", "1LP10301"}));
}

TEST_F(OrderWorkbooksTest, AFailedExportLeavesNoFileUnderTheName) {
  insert(kFive[0]);
  std::ofstream(out("旧.xlsx")) << "old";
  struct Case {
    fs::path templateFile, target;
  } cases[] = {
      {folder_.path() / "无此模板.xlsx", out("新.xlsx")},
      {kTemplates / orders::kCardTemplate, folder_.path() / "无此文件夹" / "新.xlsx"},
      {kTemplates / orders::kManualPlayTemplate, out("旧.xlsx")},  // no sheet 当前订单: the old file stays
  };
  for (const auto& test : cases) {
    EXPECT_THROW(orders::exportOrderCards(c(), {}, test.templateFile, test.target), sheet::Error);
    if (test.target.filename() == "旧.xlsx") {
      EXPECT_EQ(bytesOf(test.target), "old");
    } else {
      EXPECT_FALSE(fs::exists(test.target));
    }
  }
  EXPECT_THROW(orders::exportManualPlayOrders(c(), folder_.path() / "无此模板.xlsx", out("新.xlsx")), sheet::Error);
  EXPECT_THROW(orders::exportManualPlayOrders(c(), kTemplates / orders::kCardTemplate, out("旧.xlsx")), sheet::Error);
  EXPECT_FALSE(fs::exists(out("新.xlsx")));
  EXPECT_EQ(bytesOf(out("旧.xlsx")), "old");
  // Nothing else is left behind either (no temporary file).
  std::vector<fs::path> left;
  for (const auto& entry : fs::directory_iterator(folder_.path())) left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<fs::path>{"旧.xlsx"});
}

TEST(ManualPlayFileName, YearsAndCompanies) {
  EXPECT_EQ(orders::defaultManualPlayFileName(6, 8), "6年_8组_手工4.0订单.xlsx");
  EXPECT_EQ(orders::defaultManualPlayFileName(4, 16), "4年_16组_手工4.0订单.xlsx");
}

}  // namespace
