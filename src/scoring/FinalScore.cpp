/*
 * Builds the 29-row score grid of one company, fills its rule column from a 分数规则, loads and stores
 * the typed quantities in table 分数, and computes the score. scoreGrid lays out the fixed rows and
 * columns that the other functions rely on. loadSavedScore then fills the quantity column. 分值计算
 * reads the quantity and rule columns and writes the 最终值 column and both sums. saveScore stores
 * the quantities together with the total. Grid row n (1 to 26) is entry n − 1 of kItems, so the
 * order of kItems sets both the row and the saved field.
 */
#include "scoring/FinalScore.h"

#include <cmath>

#include "core/Numeric.h"
#include "db/Quote.h"

namespace scoring {

namespace {

// One score row: the caption for column 0, the getter that reads its rule value from the rules,
// and the unit text appended to that value in the rule column.
struct Item {
  const char* name;
  规则值 (*rule)(const 分数规则&);
  const char* unit;
};

// Turns a rule name into a lambda that calls that member of 分数规则, so each table entry stays one
// line; the macro is undefined again right after the table.
#define ZORADA_RULE(name) [](const 分数规则& r) { return r.name(); }
// Sized by kLastItem: entries 0 to 21 are bonus rows 1 to 22, and the last four are deduction rows
// 23 to 26, the only ones with a unit.
const Item kItems[kLastItem] = {
    {"大厂房", ZORADA_RULE(T25大厂房), ""},
    {"小厂房", ZORADA_RULE(T26小厂房), ""},
    {"手工生产线", ZORADA_RULE(T1手工生产线), ""},
    {"半自动生产线", ZORADA_RULE(T2半自动生产线), ""},
    {"全自动生产线", ZORADA_RULE(T3全自动生产线), ""},
    {"柔性生产线", ZORADA_RULE(T4柔性生产线), ""},
    {"本地市场", ZORADA_RULE(T5本地市场开发), ""},
    {"区域市场", ZORADA_RULE(T6区域市场开发), ""},
    {"国内市场", ZORADA_RULE(T7国内市场开发), ""},
    {"亚洲市场", ZORADA_RULE(T8亚洲市场开发), ""},
    {"国际市场", ZORADA_RULE(T9国际市场开发), ""},
    {"ISO9000", ZORADA_RULE(T14ISO9000), ""},
    {"ISO14000", ZORADA_RULE(T15ISO14000), ""},
    {"P1产品研发", ZORADA_RULE(T10P1产品开发), ""},
    {"P2产品研发", ZORADA_RULE(T11P2产品开发), ""},
    {"P3产品研发", ZORADA_RULE(T12P3产品开发), ""},
    {"P4产品研发", ZORADA_RULE(T13P4产品开发), ""},
    {"结束年本地市场第一", ZORADA_RULE(T16本地老大), ""},
    {"结束年区域市场第一", ZORADA_RULE(T17区域老大), ""},
    {"结束年国内市场第一", ZORADA_RULE(T18国内老大), ""},
    {"结束年亚洲市场第一", ZORADA_RULE(T19亚洲市场老大), ""},
    {"结束年国际市场第一", ZORADA_RULE(T20国际市场老大), ""},
    {"高利贷扣减", ZORADA_RULE(T24高利贷扣分), "/10M"},
    {"报表错误扣分", ZORADA_RULE(T23报表错误扣分), "/次"},
    {"广告延误扣分", ZORADA_RULE(T21广告延时扣分), "/分钟"},
    {"报表延误扣分", ZORADA_RULE(T22报表延时扣分), "/分钟"},
};
#undef ZORADA_RULE

constexpr core::Rgb kDeductionColour{255, 0, 0};
constexpr core::Rgb kQuantityBackground{204, 228, 253};

// The value as it is shown (15 significant digits): what the teacher's decimal figures give,
// without the binary error of the products and sums on the way.
double decimal(double value) { return core::roundHalfAwayFromZero(value, 12); }

// The 最终值 of row 23: the rule cell without its "M"s, split at "/" into a and b, gives
// quantity × a / b (the rule value per 10M).
double perTen(double quantity, const std::string& ruleCell) {
  std::string rule;
  for (char c : ruleCell)
    if (c != 'M') rule += c;
  size_t slash = rule.find('/');
  double a = core::readNumber(rule.substr(0, slash));
  // Without a slash b is 0, and a b of 0 gives 0 rather than a division. Example: cell "2/10M"
  // becomes "2/10", so a = 2, b = 10, and quantity 35 gives 7.
  double b = slash == std::string::npos ? 0 : core::readNumber(rule.substr(slash + 1));
  return b == 0 ? 0 : quantity * a / b;
}

}  // namespace

core::TextGrid scoreGrid(const 分数规则& rules) {
  core::TextGrid grid(kScoreRows, kScoreColumns);
  grid.fixedRows = 1;
  grid.fixedColumns = 1;
  const char* headers[] = {"项目", "计算方法", "数量", "最终值"};
  for (int c = 0; c < kScoreColumns; ++c) grid.setText(0, c, headers[c]);
  for (int r = 0; r < kScoreRows; ++r)
    for (int c = 0; c < kScoreColumns; ++c) grid.cell(r, c).align = core::Align::Center;
  // Rows 27 and 28 are left for the sum labels and get no rule, no editable cell and no red
  // colour.
  for (int row = 1; row <= kLastItem; ++row) {
    const Item& item = kItems[row - 1];
    grid.setText(row, 0, item.name);
    规则值 value = item.rule(rules);
    // An empty 规则值 leaves the rule cell empty; otherwise the value is formatted and followed by
    // the item's unit, e.g. "/次" on row 24.
    grid.setText(row, kRuleColumn, value ? core::formatNumber(*value) + item.unit : std::string());
    grid.cell(row, kQuantityColumn).editable = true;
    grid.cell(row, kQuantityColumn).background = kQuantityBackground;
    if (row >= kFirstDeduction)
      for (int c = 0; c < kScoreColumns; ++c) grid.cell(row, c).foreground = kDeductionColour;
  }
  grid.setText(kSumA, 0, "加分合计（A值）");
  grid.setText(kSumB, 0, "扣分合计");
  return grid;
}

bool canEditScoreCell(int row, int column) { return column == kQuantityColumn && row >= 1 && row <= kLastItem; }

void loadSavedScore(db::Connection& connection, core::TextGrid& grid, const std::string& company) {
  db::Recordset saved = connection.query("select * from 分数 where 公司=" + db::quote(company));
  // With no saved row the quantity column keeps whatever the grid already holds.
  if (saved.empty()) return;
  for (int row = 1; row <= kLastItem; ++row) {
    // Field row − 1 of the first result row is that item's quantity, in the order saveScore writes
    // them; a value reading as 0 is shown as an empty cell.
    std::string quantity = saved.text(0, row - 1);
    grid.setText(row, kQuantityColumn, core::readNumber(quantity) == 0 ? std::string() : quantity);
  }
}

ScoreResult 分值计算(core::TextGrid& grid, const std::string& finalEquity) {
  ScoreResult result;
  for (int row = 1; row <= kLastItem; ++row) {
    const double quantity = grid.number(row, kQuantityColumn);
    // Only row 23 takes its rate from the rule text per 10M; every other row multiplies the
    // quantity by the rule cell's number.
    double value = row == kFirstDeduction ? perTen(quantity, grid.text(row, kRuleColumn))
                                          : quantity * grid.number(row, kRuleColumn);
    value = decimal(value);
    grid.setText(row, kValueColumn, value == 0 ? std::string() : core::formatNumber(value));
    (row < kFirstDeduction ? result.a : result.b) += value;
  }
  // The sums are brought to their decimal value as well, since both the shown sums and the total
  // are built from them.
  result.a = decimal(result.a);
  result.b = decimal(result.b);
  grid.setNumber(kSumA, kValueColumn, result.a);
  grid.setNumber(kSumB, kValueColumn, result.b);
  const double equity = core::readNumber(finalEquity);
  // Example: E = 100, A = 12.5, B = 3 gives 100 × 1.125 = 112.5, floored to 112, total 109.
  // Rounding before the floor keeps a product meant as 115 from landing at 114.
  const double raised = std::floor(decimal(equity * (result.a / 100 + 1)));
  result.total = core::formatNumber(decimal(raised - result.b));
  result.formula = core::formatNumber(equity) + " * (1 + " + core::formatNumber(result.a) + " / 100) - " +
                   core::formatNumber(result.b);
  return result;
}

void saveScore(db::Connection& connection, const core::TextGrid& grid, const std::string& total,
               const std::string& company) {
  std::string values;
  for (int row = 1; row <= kLastItem; ++row)
    values += (row > 1 ? "," : "") + db::quote(grid.text(row, kQuantityColumn));
  // The delete and the insert share one transaction, so a failing insert leaves the old row; the
  // insert lists the 26 quantities, then the total, then the company.
  db::Transaction transaction(connection);
  connection.execute("delete 分数  where 公司=" + db::quote(company));
  connection.execute("insert into 分数 values (" + values + "," + db::quote(total) + "," + db::quote(company) + ")");
  transaction.commit();
}

}  // namespace scoring
