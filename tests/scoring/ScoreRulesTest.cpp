/*
 * Checks how 分数规则 loads 规则库_分数: each of the 27 columns into its own optional property, text read
 * by its leading number, properties empty before loading, the leased line never touched by
 * loading, and one shared instance from scoreRules(). loaded() reads the 27 loaded properties in
 * column order, so the tests can compare positions with column indexes.
 */
#include <gtest/gtest.h>

#include "scoring/分数规则.h"
#include "support/TempDatabase.h"

using scoring::分数规则;
using scoring::规则值;

namespace {

// The loaded properties in the column order of 规则库_分数.
std::vector<规则值> loaded(const 分数规则& r) {
  // Column order of 规则库_分数: 超手工生产线 is the last column even though its property is listed with T1.
  return {r.T1手工生产线(),    r.T2半自动生产线(),  r.T3全自动生产线(),  r.T4柔性生产线(),    r.T5本地市场开发(),
          r.T6区域市场开发(),  r.T7国内市场开发(),  r.T8亚洲市场开发(),  r.T9国际市场开发(),  r.T10P1产品开发(),
          r.T11P2产品开发(),   r.T12P3产品开发(),   r.T13P4产品开发(),   r.T14ISO9000(),      r.T15ISO14000(),
          r.T16本地老大(),     r.T17区域老大(),     r.T18国内老大(),     r.T19亚洲市场老大(), r.T20国际市场老大(),
          r.T21广告延时扣分(), r.T22报表延时扣分(), r.T23报表错误扣分(), r.T24高利贷扣分(),   r.T25大厂房(),
          r.T26小厂房(),       r.T1超手工生产线()};
}

}  // namespace

TEST(ScoreRules, EveryColumnGoesToItsProperty) {
  testing_support::TempDatabase db;
  std::string values;
  // Builds '1.5','2.5',…,'27.5', so every column holds a different value and a wrong mapping shows
  // up by position.
  for (int column = 0; column < 27; ++column) values += (column ? ",'" : "'") + std::to_string(column + 1) + ".5'";
  // Leaves exactly one row, the one the rules are loaded from.
  db.connection().execute("delete from 规则库_分数;insert into 规则库_分数 values(" + values + ")");
  分数规则 rules;
  rules.规则初始化(db.connection());
  auto got = loaded(rules);
  ASSERT_EQ(got.size(), 27u);
  for (int column = 0; column < 27; ++column) EXPECT_EQ(got[column], column + 1.5) << "column " << column;
  // 租赁生产线 has no column, so loading leaves it empty.
  EXPECT_FALSE(rules.T1租赁生产线().has_value());
}

TEST(ScoreRules, ColumnTextsAreReadAsNumbers) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {{"10", 10}, {"12.5", 12.5}, {"", 0}, {"abc", 0}, {" 7分", 7}, {"-3", -3}};
  testing_support::TempDatabase db;
  for (const auto& c : cases) {
    // Sets the first column and the last one, so both ends of the column order are checked.
    db.connection().execute(std::string("update 规则库_分数 set 超手工生产线='") + c.text + "', 手工生产线='" + c.text +
                            "'");
    分数规则 rules;
    rules.规则初始化(db.connection());
    EXPECT_EQ(rules.T1手工生产线(), c.value) << c.text;
    EXPECT_EQ(rules.T1超手工生产线(), c.value) << c.text;
  }
}

TEST(ScoreRules, PropertiesStartEmptyAndTheLeasedLineIsNeverLoaded) {
  testing_support::TempDatabase db;
  分数规则 rules;
  for (const auto& value : loaded(rules)) EXPECT_FALSE(value.has_value());
  rules.T1租赁生产线(4);
  rules.T26小厂房(99);
  rules.规则初始化(db.connection());
  // A value set by hand survives loading because no column feeds it.
  EXPECT_EQ(rules.T1租赁生产线(), 4);
  EXPECT_EQ(rules.T26小厂房(), 7);  // the standard rules give 7 points per small plant
  db.connection().execute("delete from 规则库_分数");
  // With no row in the table, every loaded property becomes 0 rather than staying at its earlier
  // value or going empty.
  rules.规则初始化(db.connection());
  for (const auto& value : loaded(rules)) EXPECT_EQ(value, 0);
  EXPECT_EQ(rules.T1租赁生产线(), 4);
  // scoreRules() hands back the same object on every call, so rules loaded through it are seen by
  // every window.
  EXPECT_EQ(&scoring::scoreRules(), &scoring::scoreRules());
}
