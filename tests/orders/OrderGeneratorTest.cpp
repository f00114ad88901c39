#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <set>

#include "core/Numeric.h"
#include "core/Random.h"
#include "core/Refusal.h"
#include "orders/GenerationInputs.h"
#include "orders/OrderGenerator.h"
#include "support/TempDatabase.h"

using core::Refusal;
using orders::GenerationSettings;
using orders::OrderGenerator;
using testing_support::TempDatabase;

namespace {

// Builds the uniform numbers that make the generator draw chosen values.
struct Draws {
  std::vector<double> list;
  // A normal deviate: sqrt(-2 ln U1) * cos(2 pi U2) with U2 = 0 gives +1, U2 = 0.5 gives -1 and
  // U2 = 0.25 gives 0 (after rounding to three decimals).
  Draws& z(double value) {
    if (value == 0) {
      list.insert(list.end(), {0.5, 0.25});
    } else {
      list.insert(list.end(), {std::exp(-value * value / 2), value > 0 ? 0.0 : 0.5});
    }
    return *this;
  }
  // A percentage draw r = Int(U * 100 + 1).
  Draws& r(int value) {
    list.push_back((value - 0.5) / 100);
    return *this;
  }
};

void setCompanyCount(TempDatabase& db, const std::string& count) {
  db.connection().execute("update 规则库_重要参数 set 企业数量=" + std::string("'") + count + "'");
}

// The orders as "订单号|产品|数量|单价|总额|账期|条件1|市场|年度|选择公司|条件2|条件3", by order number.
std::vector<std::string> orderRows(TempDatabase& db) {
  auto rows = db.connection().query(
      "select 订单号,产品,数量,单价,总额,账期,条件1,市场,年度,选择公司,条件2,条件3 from 市场订单 order by 订单号");
  std::vector<std::string> out;
  for (size_t r = 0; r < rows.rowCount(); ++r) {
    std::string line;
    for (size_t c = 0; c < rows.columnCount(); ++c) line += (c ? "|" : "") + rows.text(r, c);
    out.push_back(line);
  }
  return out;
}

}  // namespace

TEST(OrderGenerator, FixedDrawsGiveQuantitiesPricesTotalsConditionsAndNumbers) {
  TempDatabase db;
  auto& c = db.connection();
  setCompanyCount(db, "4");
  c.execute("insert into 市场订单 values('OLD','P1','1','1','9','0','','本地','1','','','','','','')");
  // The year is written back in its plain form; an unknown market letter keeps the last name.
  c.execute("insert into 市场预测 values('02','L','P3','10','5.5')");
  c.execute("insert into 市场预测 values('2','C','P1','0','4')");
  c.execute("insert into 市场预测 values('2','X','P2','0','4')");

  GenerationSettings settings;
  settings.delivery = {10, 0, 20, 0, 0, 0, 60};  // adds up to 90: a draw above 90 matches no band
  settings.iso9000[1] = 100;
  settings.iso14000[1] = 50;

  // m = Round(10 / 4) = Round(2.5) = 2. The first attempt gives 2+2+2+2 = 8 and is drawn again.
  Draws first;
  first.z(0).z(0).z(0).z(0);
  Draws second;
  // Quantities: Round(2+1)=3, Round(2-3)->0, Round(2.5)=2 (half to even), Round(2+3)=5: sum 10.
  second.z(0.5).z(-1.5).z(0.25).z(1.5);
  // Prices 5.5, 5.45->5.5, 5.75->5.8, 6.3 (one decimal, halves away from zero).
  second.z(0).z(-0.25).z(1.25).z(4);
  // Per order: delivery, term, ISO9000, ISO14000.
  second.r(10).r(1).r(1).r(1);      // 1季度, term 0, price not above 5.5: no certification
  second.r(11).r(20).r(1).r(1);     // quantity 0: drawn but not inserted
  second.r(95).r(21).r(100).r(51);  // no delivery band: carried over (3季度); 9K only
  second.r(31).r(100).r(1).r(50);   // 全年, term 4, 9K and 14K
  core::SequenceRandom random(std::vector<std::vector<double>>{first.list, second.list});

  OrderGenerator generator(c, random);
  std::vector<orders::GenerationProgress> progress;
  generator.setProgress([&](const orders::GenerationProgress& p) { progress.push_back(p); });
  auto result = generator.run(settings);

  EXPECT_EQ(orderRows(db), (std::vector<std::string>{
                               "2LP30104|P3|3|5.5|16|0|1季度|本地|2|||",   // 3 x 5.5 = 16.5 -> 16
                               "2LP30204|P3|2|5.8|12|2|3季度|本地|2||1|",  // 11.6 -> 12
                               "2LP30304|P3|5|6.3|32|4||本地|2||1|1",      // 31.5 -> 32
                           }));
  EXPECT_EQ(
      db.scalar("select count(*) from 市场订单 where 选择公司='' and 开始时间='' and 到期时间='' and 完毕标志=''"),
      "3");
  // The rows of quantity 0 draw nothing, so no third list was started.
  EXPECT_EQ(random.reseeds(), 2);
  EXPECT_EQ(result.attempts, 2);
  EXPECT_EQ(result.ordersInserted, 3);
  EXPECT_EQ(result.forecastRows, 3);
  ASSERT_EQ(progress.size(), 3u);
  EXPECT_EQ(progress[0].label, "第2年本地市场P3产品");
  EXPECT_EQ(progress[1].label, "第2年国际市场P1产品");
  EXPECT_EQ(progress[2].label, "第2年国际市场P2产品");
  EXPECT_EQ(progress[2].row, 2);
  EXPECT_EQ(progress[2].rowCount, 3);
}

TEST(OrderGenerator, RemovesTotalsOfOneOrLessAndCertifiesCheapOrdersWithoutCheck8) {
  TempDatabase db;
  auto& c = db.connection();
  setCompanyCount(db, "2");
  c.execute("insert into 市场预测 values('1','R','P1','3','1')");
  GenerationSettings settings;
  settings.certificationAboveMeanPrice = false;
  settings.iso9000[0] = 100;
  settings.iso14000[0] = 0;
  Draws draws;
  draws.z(-0.5).z(0);  // m = Round(1.5) = 2: quantities 1 and 2
  draws.z(0).z(-1);    // prices 1 and 0.8: totals 1 (removed) and Round(1.6) = 2
  draws.r(1).r(1).r(1).r(1);
  draws.r(1).r(1).r(1).r(1);
  core::SequenceRandom random(draws.list);
  auto result = OrderGenerator(c, random).run(settings);
  // The removed order keeps its sequence number: the gap stays. The kept order is priced below
  // the forecast and still requires ISO9000; an ISO percentage of 0 requires nothing.
  EXPECT_EQ(orderRows(db), (std::vector<std::string>{"1RP10202|P1|2|0.8|2|0||区域|1||1|"}));
  EXPECT_EQ(result.ordersInserted, 2);
  EXPECT_EQ(result.ordersRemoved, 1);
}

TEST(OrderGenerator, Check8KeepsOrdersAtOrBelowTheForecastPriceFreeOfCertification) {
  TempDatabase db;
  auto& c = db.connection();
  setCompanyCount(db, "3");
  c.execute("insert into 市场预测 values('6','D','P4','30','8')");
  GenerationSettings settings;
  settings.iso9000[5] = 100;
  settings.iso14000[5] = 100;
  Draws draws;
  draws.z(0).z(0).z(0);        // 10 each
  draws.z(-0.5).z(0).z(0.25);  // 7.9, 8, 8.05 -> 8.1
  for (int i = 0; i < 3; ++i) draws.r(50).r(50).r(1).r(1);
  core::SequenceRandom random(draws.list);
  OrderGenerator(c, random).run(settings);
  EXPECT_EQ(orderRows(db), (std::vector<std::string>{
                               "6DP40103|P4|10|7.9|79|2||国内|6|||",
                               "6DP40203|P4|10|8|80|2||国内|6|||",
                               "6DP40303|P4|10|8.1|81|2||国内|6||1|1",
                           }));
}

TEST(OrderGenerator, RefusedRunsChangeNothingAndDrawNothing) {
  struct Case {
    const char* name;
    const char* companies;
    std::vector<const char*> forecast;
    double quantitySpread;
    std::array<double, 5> terms;
    std::string message;
  };
  const std::array<double, 5> terms{10, 10, 30, 30, 20};
  const std::vector<Case> cases{
      {"no companies", "0", {"'1','L','P1','8','5'"}, 2, terms, "企业数量为 0，应为 1 到 100 之间的整数，订单未生成"},
      {"too many companies",
       "101",
       {"'1','L','P1','8','5'"},
       2,
       terms,
       "企业数量为 101，应为 1 到 100 之间的整数，订单未生成"},
      {"payment terms not 100",
       "4",
       {"'1','L','P1','8','5'"},
       2,
       {10, 10, 30, 30, 19},
       OrderGenerator::kPaymentTermsMessage},
      {"negative quantity",
       "4",
       {"'1','L','P1','8','5'", "'2','R','P2','-4','5'"},
       2,
       terms,
       "市场预测第 2 行（年度“2”，市场“R”，产品“P2”）：产量 -4 为负数，订单未生成"},
      {"quantity not whole",
       "4",
       {"'1','L','P1','8.5','5'"},
       2,
       terms,
       "市场预测第 1 行（年度“1”，市场“L”，产品“P1”）：产量 8.5 不是整数，订单数量之和无法等于它，订单未生成"},
      {"no spread and quantity not a multiple",
       "4",
       {"'1','L','P1','8','5'", "'1','L','P2','9','5'"},
       0,
       terms,
       "市场预测第 2 行（年度“1”，市场“L”，产品“P2”）：量差为 0，而产量 9 不是企业数量 4 的整数倍，"
       "订单数量之和无法等于产量；请把量差设为大于 0 的值"},
      {"negative spread",
       "4",
       {"'1','L','P1','9','5'"},
       -1,
       terms,
       "市场预测第 1 行（年度“1”，市场“L”，产品“P1”）：量差为 -1，而产量 9 不是企业数量 4 的整数倍，"
       "订单数量之和无法等于产量；请把量差设为大于 0 的值"},
      {"year 10",
       "4",
       {"'10','L','P1','8','5'"},
       2,
       terms,
       "市场预测第 1 行（年度“10”，市场“L”，产品“P1”）：年度应为 1 到 9 之间的整数，订单未生成"},
      {"year 0",
       "4",
       {"'0','L','P1','8','5'"},
       2,
       terms,
       "市场预测第 1 行（年度“0”，市场“L”，产品“P1”）：年度应为 1 到 9 之间的整数，订单未生成"},
      // An empty forecast would only delete the orders.
      {"no forecast", "4", {}, 2, terms, OrderGenerator::kEmptyForecastMessage},
      {"every quantity 0",
       "4",
       {"'1','L','P1','0','5'", "'2','R','P2','','5'"},
       2,
       terms,
       OrderGenerator::kEmptyForecastMessage},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    TempDatabase db;
    auto& c = db.connection();
    setCompanyCount(db, test.companies);
    c.execute("insert into 市场订单 values('1LP10116','P1','3','5.5','17','1','','本地','1','U3','','','','','')");
    for (const char* row : test.forecast) c.execute(std::string("insert into 市场预测 values(") + row + ")");
    GenerationSettings settings;
    settings.quantitySpread = test.quantitySpread;
    settings.paymentTerms = test.terms;
    core::SequenceRandom random(std::vector<double>{});
    try {
      OrderGenerator(c, random).run(settings);
      ADD_FAILURE() << "not refused";
    } catch (const Refusal& e) {
      EXPECT_EQ(std::string(e.what()), test.message);
    }
    EXPECT_EQ(random.reseeds(), 0);
    EXPECT_EQ(orderRows(db), (std::vector<std::string>{"1LP10116|P1|3|5.5|17|1||本地|1|U3||"}));
  }
}

TEST(OrderGenerator, AFailureInTheMiddleKeepsTheOrdersThatWereThere) {
  TempDatabase db;
  auto& c = db.connection();
  setCompanyCount(db, "2");
  c.execute("insert into 市场订单 values('1LP10102','P1','3','5.5','17','1','','本地','1','','','','','','')");
  c.execute("insert into 市场预测 values('1','L','P1','4','5')");
  c.execute("insert into 市场预测 values('1','L','P2','3','5')");
  const std::vector<std::string> before = orderRows(db);

  // A quantity set that never adds up: the attempt limit gives the run up.
  {
    Draws never;
    never.z(0).z(0);  // 2 + 2 = 4 fits the first row; the second row keeps drawing 2 + 2
    never.z(0).z(0);  // prices
    never.r(1).r(1).r(1).r(1).r(1).r(1).r(1).r(1);
    GenerationSettings settings;
    settings.attemptLimit = 5;
    core::SequenceRandom random(std::vector<std::vector<double>>{never.list, Draws().z(0).z(0).list});
    try {
      OrderGenerator(c, random).run(settings);
      ADD_FAILURE() << "not refused";
    } catch (const Refusal& e) {
      EXPECT_EQ(std::string(e.what()),
                "第1年本地市场P2产品：抽取 5 次后各订单数量之和仍不等于产量 3，订单未改变；请加大量差");
    }
    EXPECT_EQ(random.reseeds(), 6);
    EXPECT_EQ(orderRows(db), before);
  }
  // Any other failure after the first orders went in rolls everything back as well.
  {
    Draws shortList;
    shortList.z(0).z(0).z(0).z(0).r(1).r(1).r(1).r(1).r(1).r(1).r(1).r(1);
    core::SequenceRandom random(std::vector<std::vector<double>>{shortList.list, {}});
    EXPECT_THROW(OrderGenerator(c, random).run(GenerationSettings{}), std::out_of_range);
    EXPECT_EQ(orderRows(db), before);
  }
}

TEST(OrderGenerator, ClockDrawsMatchTheForecastWithTheDefaultPanel) {
  TempDatabase db;
  auto& c = db.connection();
  setCompanyCount(db, "8");
  const std::map<std::string, int> quantities{{"1LP1", 20}, {"1RP2", 7}, {"4DP3", 33}, {"5CP4", 1}, {"3IP1", 0}};
  for (const auto& [key, q] : quantities)
    c.execute("insert into 市场预测 values('" + key.substr(0, 1) + "','" + key.substr(1, 1) + "','" + key.substr(2) +
              "','" + std::to_string(q) + "','6')");
  core::ClockRandom random;
  auto result = OrderGenerator(c, random).run(GenerationSettings{});

  std::map<std::string, double> sums;
  std::set<std::string> numbers;
  auto rows = c.query("select 订单号,数量,单价,总额,账期,条件1,年度,条件2,条件3 from 市场订单");
  EXPECT_EQ(static_cast<int>(rows.rowCount()), result.ordersInserted - result.ordersRemoved);
  const std::regex number(R"(([1-9])([LRDIC])(P[1-4])(\d\d)08)");
  for (size_t r = 0; r < rows.rowCount(); ++r) {
    std::smatch m;
    std::string text = rows.text(r, 0);
    ASSERT_TRUE(std::regex_match(text, m, number)) << text;
    EXPECT_TRUE(numbers.insert(text).second) << "repeated " << text;
    EXPECT_EQ(rows.text(r, 6), m[1].str());
    sums[m[1].str() + m[2].str() + m[3].str()] += rows.number(r, 1);
    double price = rows.number(r, 2);
    EXPECT_EQ(core::formatNumber(core::roundHalfAwayFromZero(price, 1)), rows.text(r, 2));
    EXPECT_EQ(rows.number(r, 3), core::roundHalfEven(rows.number(r, 1) * price));
    EXPECT_GT(rows.number(r, 3), 1);
    EXPECT_NE(std::string("01234").find(rows.text(r, 4)), std::string::npos);
    EXPECT_EQ(rows.text(r, 5), "");  // the default panel delivers everything in 全年
    if (m[1].str() != "4" && m[1].str() != "5") {
      EXPECT_EQ(rows.text(r, 7) + rows.text(r, 8), "");  // no certification before year 4
    }
  }
  // Prices around 6 keep every total above 1, so each row's quantities add up to its forecast.
  EXPECT_EQ(result.ordersRemoved, 0);
  for (const auto& [key, q] : quantities)
    if (q > 0) {
      EXPECT_EQ(sums[key], q) << key;
    }
  EXPECT_EQ(sums.count("3IP1"), 0u);
  EXPECT_GE(result.attempts, 4);
}

TEST(GenerationInputs, A量差Or价差ThatIsNotAPlainNumberAboveZeroIsRefused) {
  struct Case {
    std::string quantitySpread, priceSpread, message;
  } cases[] = {
      {"0", "0.2", "量差应为大于 0 的数值，订单未生成"}, {"-1", "0.2", "量差应为大于 0 的数值，订单未生成"},
      {"", "0.2", "量差应为大于 0 的数值，订单未生成"},  {"2x", "0.2", "量差应为大于 0 的数值，订单未生成"},
      {"2", "0", "价差应为大于 0 的数值，订单未生成"},   {"2", "0.0", "价差应为大于 0 的数值，订单未生成"},
      {"2", "abc", "价差应为大于 0 的数值，订单未生成"},
  };
  for (const auto& c : cases) {
    orders::GenerationInputs inputs = orders::GenerationInputs::defaults();
    inputs.quantitySpread = c.quantitySpread;
    inputs.priceSpread = c.priceSpread;
    try {
      inputs.settings();
      ADD_FAILURE() << c.quantitySpread << " / " << c.priceSpread << " accepted";
    } catch (const Refusal& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  orders::GenerationInputs inputs = orders::GenerationInputs::defaults();
  inputs.quantitySpread = " 0.5 ";
  inputs.priceSpread = "0.1";
  EXPECT_EQ(inputs.settings().quantitySpread, 0.5);
  EXPECT_EQ(inputs.settings().priceSpread, 0.1);
}
