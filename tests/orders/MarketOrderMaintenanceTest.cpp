/*
 * Tests MarketOrderMaintenance against a temporary database. SetUp inserts four orders out of
 * number order and loads them into the grid, then each test drives add, select, modify, remove,
 * search or reset. It checks the stored rows, the cells of Grid1, and the quantity and amount
 * totals. Refusals arrive as MaintenanceRefusal exceptions, whose message and title refusalOf
 * captures, and every refused call is also checked to leave the database and grid as they were.
 */
#include <gtest/gtest.h>

#include "orders/MarketOrderMaintenance.h"
#include "support/TempDatabase.h"

using orders::MaintenanceRefusal;
using orders::MarketOrder;
using orders::MarketOrderMaintenance;
using testing_support::Rows;
using testing_support::rowsOf;
using testing_support::TempDatabase;

namespace {

// Ordered by 订单号, so two snapshots taken before and after a call compare row for row.
const std::string kSelectOrders =
    "select 订单号,产品,数量,单价,总额,账期,条件1,市场,年度,选择公司,条件2,条件3 from 市场订单 order by 订单号";

class MarketOrderMaintenanceTest : public ::testing::Test {
 protected:
  // Quantities add up to 4+5+3+2=14 and amounts to 26+25+14+16=81, the totals most tests start
  // from; loading happens after the inserts, so the grid must show them sorted by number.
  void SetUp() override {
    insert("2LP20116", "P2", "4", "6.5", "26", "2", "", "本地", "2", "1", "");
    insert("1LP10116", "P1", "5", "5", "25", "3", "1季度", "本地", "1", "", "");
    insert("2RP10216", "P1", "3", "4.8", "14", "0", "1-2季度", "区域", "2", "", "1");
    insert("1RP30116", "P3", "2", "8", "16", "4", "", "区域", "1", "1", "1");
    book.载入订单数据();
  }
  db::Connection& connection() { return database.connection(); }
  void insert(const std::string& number, const std::string& product, const std::string& quantity,
              const std::string& price, const std::string& total, const std::string& term, const std::string& delivery,
              const std::string& market, const std::string& year, const std::string& iso9000,
              const std::string& iso14000) {
    // Values go in exactly as written, unquoted, so the literals passed here contain no quote; the
    // four empty strings fill the columns between year and the two certification flags, which
    // close the row.
    connection().execute("insert into 市场订单 values('" + number + "','" + product + "','" + quantity + "','" + price +
                         "','" + total + "','" + term + "','" + delivery + "','" + market + "','" + year +
                         "','','','','','" + iso9000 + "','" + iso14000 + "')");
  }
  // The order numbers of the grid's order rows, and whether the last row is the empty one.
  std::vector<std::string> shownNumbers() {
    std::vector<std::string> numbers;
    const auto& grid = book.Grid1;
    // Row 0 is the header and the last row must be the empty one, so only rows 1 to rows()-2 hold
    // orders.
    for (int r = 1; r + 1 < grid.rows(); ++r) numbers.push_back(grid.text(r, 1));
    // A non-empty cell in the last row fails the calling test but the numbers are still returned,
    // so the caller's own comparison also runs.
    for (int c = 0; c < grid.columns(); ++c) EXPECT_EQ(grid.text(grid.rows() - 1, c), "") << "last row, column " << c;
    return numbers;
  }
  // Year 1, market 本地 and product P1 agree with the number, and the number is absent from SetUp's
  // orders; each refusal case changes one field of this valid order.
  static MarketOrder newOrder() {
    MarketOrder o;
    o.number = "1LP10108";
    o.product = "P1";
    o.quantity = "6";
    o.price = "5.5";
    o.total = "33";
    o.term = "2";
    o.market = "本地";
    o.year = "1";
    return o;
  }
  // A call that is not refused yields "(not refused)", which then fails the message comparison;
  // exceptions other than MaintenanceRefusal propagate out of the test.
  std::string refusalOf(const std::function<void()>& action, std::string* title = nullptr) {
    try {
      action();
    } catch (const MaintenanceRefusal& e) {
      if (title) *title = e.title;
      return e.what();
    }
    return "(not refused)";
  }

  TempDatabase database;
  // Declared after database, so it is constructed from a connection that already exists.
  MarketOrderMaintenance book{database.connection()};
};

}  // namespace

TEST_F(MarketOrderMaintenanceTest, LoadingShowsEveryOrderByNumberWithAnEmptyLastRowAndTotals) {
  const auto& grid = book.Grid1;
  ASSERT_EQ(grid.columns(), 12);
  const char* headers[] = {"序号", "订单号", "产品", "数量", "单价", "总额",
                           "账期", "交货期", "市场", "年度", "9K",   "14K"};
  for (int c = 0; c < 12; ++c) EXPECT_EQ(grid.text(0, c), headers[c]);
  EXPECT_EQ(grid.fixedRows, 1);
  EXPECT_EQ(grid.fixedColumns, 0);
  EXPECT_EQ(shownNumbers(), (std::vector<std::string>{"1LP10116", "1RP30116", "2LP20116", "2RP10216"}));
  const std::vector<std::string> row4{"4", "2RP10216", "P1", "3", "4.8", "14", "0", "1-2季度", "区域", "2", "", "1"};
  // Grid row 4 holds 2RP10216, the last number in sort order, with sequence number 4 in column 0.
  for (int c = 0; c < 12; ++c) EXPECT_EQ(grid.text(4, c), row4[c]) << c;
  // Row 2 is 1RP30116, whose 9K flag is "1".
  EXPECT_EQ(grid.text(2, 10), "1");
  EXPECT_EQ(book.quantityTotal(), 14);
  EXPECT_EQ(book.amountTotal(), 81);
}

TEST_F(MarketOrderMaintenanceTest, AddingRefusesBeforeWritingAnything) {
  struct Case {
    const char* what;
    std::function<void(MarketOrder&)> change;
    std::string message;
    // Refusals for a value that is not a number keep this default title; the incomplete-order
    // cases expect "ERPzorada".
    std::string title = "zorada";
  };
  const std::string incomplete = MarketOrderMaintenance::kIncomplete;
  const Case cases[] = {
      {"no number", [](MarketOrder& o) { o.number.clear(); }, incomplete, "ERPzorada"},
      {"no product", [](MarketOrder& o) { o.product.clear(); }, incomplete, "ERPzorada"},
      {"no quantity", [](MarketOrder& o) { o.quantity.clear(); }, incomplete, "ERPzorada"},
      {"no price", [](MarketOrder& o) { o.price.clear(); }, incomplete, "ERPzorada"},
      {"no total", [](MarketOrder& o) { o.total.clear(); }, incomplete, "ERPzorada"},
      {"no term", [](MarketOrder& o) { o.term.clear(); }, incomplete, "ERPzorada"},
      {"quantity", [](MarketOrder& o) { o.quantity = "六"; }, "数量“六”不是数字，请修改"},
      {"price", [](MarketOrder& o) { o.price = "5.5'"; }, "单价“5.5'”不是数字，请修改"},
      {"total", [](MarketOrder& o) { o.total = "33元"; }, "总额“33元”不是数字，请修改"},
      {"term", [](MarketOrder& o) { o.term = "Q2"; }, "账期“Q2”不是数字，请修改"},
      {"year", [](MarketOrder& o) { o.year = "2"; }, MarketOrderMaintenance::kYearMismatch},
      {"no year", [](MarketOrder& o) { o.year.clear(); }, MarketOrderMaintenance::kYearMismatch},
      {"market", [](MarketOrder& o) { o.market = "区域"; }, MarketOrderMaintenance::kMarketMismatch},
      {"typed market", [](MarketOrder& o) { o.market = "L"; }, MarketOrderMaintenance::kMarketMismatch},
      {"product", [](MarketOrder& o) { o.product = "P2"; }, MarketOrderMaintenance::kProductMismatch},
      {"product case", [](MarketOrder& o) { o.product = "p1"; }, MarketOrderMaintenance::kProductMismatch},
      {"duplicate", [](MarketOrder& o) { o.number = "1LP10116"; }, MarketOrderMaintenance::kDuplicate},
      {"duplicate, other case",
       [](MarketOrder& o) {
         // Number and product differ from the stored order 1LP10116 only in letter case, which
         // keeps them consistent with each other, yet the refusal is kDuplicate, so the duplicate
         // check ignores case.
         o.number = "1Lp10116";
         o.product = "p1";
       },
       MarketOrderMaintenance::kDuplicate},
  };
  // Taken once before the loop; every case must leave database, grid and totals exactly as they
  // are here.
  const auto before = rowsOf(connection(), kSelectOrders);
  const auto shown = shownNumbers();
  for (const auto& c : cases) {
    MarketOrder order = newOrder();
    c.change(order);
    std::string title;
    EXPECT_EQ(refusalOf([&] { book.add(order); }, &title), c.message) << c.what;
    EXPECT_EQ(title, c.title) << c.what;
    EXPECT_EQ(rowsOf(connection(), kSelectOrders), before) << c.what;
    EXPECT_EQ(shownNumbers(), shown) << c.what;
    EXPECT_EQ(book.quantityTotal(), 14) << c.what;
  }
}

TEST_F(MarketOrderMaintenanceTest, AddingStoresTheOrderAsTypedAndShowsItInTheLastRow) {
  MarketOrder order = newOrder();
  // The quote-laden delivery text must be stored and shown verbatim, not interpreted as SQL.
  order.delivery = "1季度' or '1'='1";
  // A set flag is stored as "1" and a cleared one as "", as the expected row shows.
  order.iso9000 = true;
  book.add(order);
  EXPECT_EQ(
      rowsOf(connection(), "select * from 市场订单 where 订单号='1LP10108'"),
      (Rows{{"1LP10108", "P1", "6", "5.5", "33", "2", "1季度' or '1'='1", "本地", "1", "", "", "", "", "1", ""}}));
  EXPECT_EQ(shownNumbers(), (std::vector<std::string>{"1LP10116", "1RP30116", "2LP20116", "2RP10216", "1LP10108"}));
  EXPECT_EQ(book.Grid1.text(5, 0), "5");
  EXPECT_EQ(book.Grid1.text(5, 7), "1季度' or '1'='1");
  EXPECT_EQ(book.Grid1.text(5, 10), "1");
  EXPECT_EQ(book.Grid1.text(5, 11), "");
  // 14+6=20 and 81+33=114.
  EXPECT_EQ(book.quantityTotal(), 20);
  EXPECT_EQ(book.amountTotal(), 114);
}

TEST_F(MarketOrderMaintenanceTest, ModifyingChangesTheSelectedOrderAndKeepsItsNumber) {
  // Nothing selected since loading.
  std::string title;
  EXPECT_EQ(refusalOf([&] { book.modify(newOrder()); }, &title), MarketOrderMaintenance::kNoOrder);
  EXPECT_EQ(title, "ERPzorada");

  // Grid row 3 is 2LP20116 in sorted order; select returns that order's fields and makes it the
  // target of modify.
  auto selected = book.select(3);
  ASSERT_TRUE(selected);
  EXPECT_EQ(selected->number, "2LP20116");
  EXPECT_EQ(selected->delivery, "");
  EXPECT_TRUE(selected->iso9000);
  MarketOrder changed = *selected;
  changed.number = "9XP90999";  // an edited number is ignored
  changed.quantity = "7";
  changed.total = "45";
  changed.delivery = "1-3季度";
  changed.iso9000 = false;
  changed.iso14000 = true;
  changed.market = "国际'";
  const auto before = rowsOf(connection(), kSelectOrders);

  // A number that is not one is refused first, and nothing changes.
  MarketOrder bad = changed;
  // The refusal comes before any write, so the snapshot is unchanged.
  bad.price = "六块";
  EXPECT_EQ(refusalOf([&] { book.modify(bad); }), "单价“六块”不是数字，请修改");
  EXPECT_EQ(rowsOf(connection(), kSelectOrders), before);

  book.modify(changed);
  EXPECT_EQ(rowsOf(connection(), "select * from 市场订单 where 订单号='2LP20116'"),
            (Rows{{"2LP20116", "P2", "7", "6.5", "45", "2", "1-3季度", "国际'", "2", "", "", "", "", "", "1"}}));
  // Still four rows: modify updates the selected order in place rather than inserting the edited
  // number.
  EXPECT_EQ(database.scalar("select count(*) from 市场订单"), "4");
  const std::vector<std::string> row3{"3", "2LP20116", "P2", "7", "6.5", "45", "2", "1-3季度", "国际'", "2", "", "1"};
  for (int c = 0; c < 12; ++c) EXPECT_EQ(book.Grid1.text(3, c), row3[c]) << c;
  // Quantity 14-4+7=17 and amount 81-26+45=100.
  EXPECT_EQ(book.quantityTotal(), 17);
  EXPECT_EQ(book.amountTotal(), 100);
}

TEST_F(MarketOrderMaintenanceTest, DeletingRemovesTheOrderAndItsRow) {
  std::string title;
  // An empty number counts as no order.
  EXPECT_EQ(refusalOf([&] { book.remove(""); }, &title), MarketOrderMaintenance::kNoOrder);
  EXPECT_EQ(title, "ERPzorada");
  // Row 2 is 1RP30116, the order removed next.
  book.select(2);
  book.remove("1RP30116");
  EXPECT_EQ(database.scalar("select count(*) from 市场订单 where 订单号='1RP30116'"), "0");
  EXPECT_EQ(shownNumbers(), (std::vector<std::string>{"1LP10116", "2LP20116", "2RP10216"}));
  // 14-2=12 and 81-16=65.
  EXPECT_EQ(book.quantityTotal(), 12);
  EXPECT_EQ(book.amountTotal(), 65);
  // The deleted order is no longer the selected one.
  EXPECT_EQ(refusalOf([&] { book.modify(newOrder()); }), MarketOrderMaintenance::kNoOrder);
  // Deleted again, or deleted meanwhile elsewhere: it is said to be gone, not deleted, and its rows leave the grid.
  EXPECT_EQ(refusalOf([&] { book.remove("1RP30116"); }), "订单“1RP30116”已不存在");
  // Deleted directly, behind the book's back, to show that remove rechecks the database.
  connection().execute("delete from 市场订单 where 订单号='2LP20116'");
  EXPECT_EQ(refusalOf([&] { book.remove("2LP20116"); }), "订单“2LP20116”已不存在");
  // 2LP20116 leaves the grid even though remove refused it.
  EXPECT_EQ(shownNumbers(), (std::vector<std::string>{"1LP10116", "2RP10216"}));
}

TEST_F(MarketOrderMaintenanceTest, SearchNarrowsStepByStepAndResetStartsOver) {
  EXPECT_STREQ(book.searchCaption(), "开始检索");
  // Year 2 leaves 2LP20116 and 2RP10216; totals become 4+3=7 and 26+14=40.
  book.search("年度", "2");
  EXPECT_EQ(shownNumbers(), (std::vector<std::string>{"2LP20116", "2RP10216"}));
  // Sequence numbers restart at 1 in a search result.
  EXPECT_EQ(book.Grid1.text(1, 0), "1");
  EXPECT_EQ(book.quantityTotal(), 7);
  EXPECT_EQ(book.amountTotal(), 40);
  EXPECT_STREQ(book.searchCaption(), "在结果中检索");
  // The second search runs within the first result, leaving only 2LP20116, with totals 4 and 26.
  book.search("市场", "本地");
  EXPECT_EQ(shownNumbers(), (std::vector<std::string>{"2LP20116"}));
  EXPECT_EQ(book.quantityTotal(), 4);
  EXPECT_EQ(book.amountTotal(), 26);

  // Reset drops all conditions and restores the full list and the first caption.
  book.reset();
  EXPECT_STREQ(book.searchCaption(), "开始检索");
  EXPECT_EQ(shownNumbers().size(), 4u);
  EXPECT_EQ(book.quantityTotal(), 14);

  // The blank item finds the orders whose column is empty.
  book.search("条件1", " ");
  EXPECT_EQ(shownNumbers(), (std::vector<std::string>{"1RP30116", "2LP20116"}));
  book.reset();
  book.search("条件3", " ");
  EXPECT_EQ(shownNumbers(), (std::vector<std::string>{"1LP10116", "2LP20116"}));
  book.reset();

  // A value is only ever a value.
  book.search("市场", "本地' or '1'='1");
  EXPECT_TRUE(shownNumbers().empty());
  EXPECT_EQ(book.quantityTotal(), 0);
}

TEST_F(MarketOrderMaintenanceTest, SearchRefusesAnEmptyValueAndAnyCategoryOutsideTheList) {
  // An earlier result is set up first so each refusal can be checked to keep it and the narrowing
  // caption.
  book.search("年度", "1");
  const auto shown = shownNumbers();
  for (const auto& [category, value] : std::vector<std::pair<std::string, std::string>>{
           {"年度", ""}, {"", "1"}, {"1=1 or 年度", "1"}, {"选择公司", "U1"}, {"订单号", "1LP10116"}}) {
    EXPECT_EQ(refusalOf([&] { book.search(category, value); }), MarketOrderMaintenance::kBadCondition) << category;
    EXPECT_EQ(shownNumbers(), shown) << category;
    EXPECT_STREQ(book.searchCaption(), "在结果中检索");
  }
}

TEST(MarketOrderCategories, OfferTheirFixedValues) {
  using V = std::vector<std::string>;
  // The year list follows the count passed in, 1 up to that count.
  EXPECT_EQ(MarketOrderMaintenance::categoryValues("年度", 6), (V{"1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(MarketOrderMaintenance::categoryValues("年度", 4), (V{"1", "2", "3", "4"}));
  EXPECT_EQ(MarketOrderMaintenance::categoryValues("市场", 6), (V{"本地", "区域", "国内", "亚洲", "国际"}));
  // Every term and delivery condition the order generation writes can be searched for.
  EXPECT_EQ(MarketOrderMaintenance::categoryValues("账期", 6), (V{"0", "1", "2", "3", "4"}));
  EXPECT_EQ(MarketOrderMaintenance::categoryValues("产品", 6), (V{"P1", "P2", "P3", "P4"}));
  EXPECT_EQ(MarketOrderMaintenance::categoryValues("条件1", 6),
            (V{" ", "1季度", "2季度", "3季度", "4季度", "1-2季度", "1-3季度"}));
  EXPECT_EQ(MarketOrderMaintenance::categoryValues("条件2", 6), (V{" ", "1"}));
  EXPECT_EQ(MarketOrderMaintenance::categoryValues("条件3", 6), (V{" ", "1"}));
  // 选择公司 offers no values.
  EXPECT_EQ(MarketOrderMaintenance::categoryValues("选择公司", 6), V{});
}
