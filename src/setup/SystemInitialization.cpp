/*
 * Checks the size settings of a new contest, turns them into the statements that reset the contest
 * tables, runs them in one transaction and updates the program state, and also loads the settings
 * shown before a reset. checkSettings gives the first refusal text; checked turns accepted
 * settings into counts plus the cash and capital to write, and both initializationStatements and
 * runInitialization go through it. The remaining helpers name the ready-made order file, import it
 * and word its question and failure texts.
 */
#include "setup/SystemInitialization.h"

#include <cmath>

#include "core/Codes.h"
#include "core/Numeric.h"
#include "core/Refusal.h"
#include "core/Text.h"
#include "db/Quote.h"
#include "orders/ReadyMadeOrders.h"

namespace setup {

namespace {

// Operating years are written as the year codes "1" to "9".
constexpr int kMaxYears = 9;

// A whole number written with digits only (blanks around it allowed).
std::optional<int> wholeNumber(const std::string& text) {
  std::string t = core::trim(text);
  // At most six digits, so std::stoi cannot overflow; "007" reads as 7 and " 12 " as 12.
  if (t.empty() || t.size() > 6) return std::nullopt;
  for (char c : t)
    if (c < '0' || c > '9') return std::nullopt;
  return std::stoi(t);
}

// A plain decimal amount that is not negative and whose capital is finite: digits with at most
// one decimal point (a number too long for a double is no amount).
bool isAmount(const std::string& text) {
  std::string t = core::trim(text);
  // A leading sign is refused here, so negative cash never reaches readPlainNumber.
  if (t.empty() || t[0] == '+' || t[0] == '-') return false;
  auto value = core::readPlainNumber(t);
  // The capital may be cash + 30, so that sum must also be finite.
  return value && std::isfinite(*value + 30);
}

std::string valuesOf(const std::vector<std::string>& values) {
  std::string out;
  // Each value is quoted and the list joined with commas, ready for a values(...) clause.
  for (const auto& v : values) out += (out.empty() ? "" : ",") + db::quote(v);
  return out;
}

// The settings as they are written: counts in their plain form, the cash without blanks.
struct Checked {
  int companies;
  int years;
  std::string cash;
  std::string capital;
};

Checked checked(const SizeSettings& settings) {
  std::string refusal = checkSettings(settings);
  if (!refusal.empty()) throw core::Refusal(refusal);
  Checked c;
  // The dereferences rest on checkSettings having accepted both counts just above.
  c.companies = *wholeNumber(settings.companies);
  c.years = *wholeNumber(settings.years);
  c.cash = core::trim(settings.cash);
  c.capital = capitalFor(c.cash, settings.startupMode);
  return c;
}

}  // namespace

std::string checkSettings(const SizeSettings& settings) {
  auto years = wholeNumber(settings.years);
  // Years are checked before companies and cash, so only the first failing setting is reported.
  if (!years || *years < 1 || *years > kMaxYears) return "请设定经营时间";
  auto companies = wholeNumber(settings.companies);
  if (!companies || *companies < 1 || *companies > state::ContestSize) return "请设定企业数量";
  if (!isAmount(settings.cash)) return "请输入正确的现金数额";
  return {};
}

std::string capitalFor(const std::string& cash, bool startupMode) {
  if (startupMode) return cash;
  // Example: cash "50" outside startup mode gives capital 80 through formatNumber; in startup mode
  // the capital is the cash text itself.
  return core::formatNumber(core::readNumber(cash) + 30);
}

std::vector<std::string> OpeningBalanceRow(int company, const std::string& cash, const std::string& capital,
                                           bool startupMode) {
  std::string code = core::companyCode(company);
  // In startup mode the row holds only the cash and the capital, all other figures 0.
  if (startupMode)
    return {code, "0", cash, "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", capital, "0", "0"};
  return {code, "0", cash, "15", "8", "6", "3", "40", "13", "0", "40", "0", "0", "1", "", capital, "11", "3"};
}

std::vector<std::string> initializationStatements(const SizeSettings& settings) {
  Checked c = checked(settings);
  std::vector<std::string> s;
  s.push_back("UPDATE 市场订单 SET 选择公司='',开始时间='',到期时间=''");
  s.push_back("delete from 销售排名表");
  s.push_back("delete from T资产负债表");
  s.push_back("delete from T利润表");
  s.push_back("delete from T综合费用明细表");
  for (int i = 1; i <= c.companies; ++i)
    s.push_back("insert into T资产负债表 values(" +
                valuesOf(OpeningBalanceRow(i, c.cash, c.capital, settings.startupMode)) + ")");
  s.push_back("update 规则库_重要参数 set 股东资本=" + db::quote(c.capital) + ",企业数量=" +
              db::quote(core::formatInt(c.companies)) + ",经营年度=" + db::quote(core::formatInt(c.years)));
  // Company S1 keeps its 公司信息 row; every other row is replaced below.
  s.push_back("delete from 公司信息 where 公司编号<>'S1'");
  for (int i = 1; i <= c.companies; ++i) {
    std::string code = core::companyCode(i);
    std::vector<std::string> row{code, code, "", c.capital, "1", "广告业务"};
    for (int k = 0; k < 10; ++k) row.push_back("");
    row.push_back(c.capital);
    s.push_back("insert into 公司信息 values(" + valuesOf(row) + ")");
  }
  s.push_back("delete from 公司业务标志信息");
  for (int i = 1; i <= c.companies; ++i)
    s.push_back("insert into 公司业务标志信息 values(" + valuesOf({core::companyCode(i), "0", "0", "1"}) + ")");
  s.push_back("delete from 广告费");
  // One advertising row for each company, year and market; 6 companies over 4 years give 24 rows
  // per market.
  for (int i = 1; i <= c.companies; ++i)
    for (int y = 1; y <= c.years; ++y)
      for (const auto& market : core::markets())
        s.push_back("insert into 广告费 values(" +
                    valuesOf({market.name, "0", "0", "0", "0", "0", "0", core::companyCode(i), core::formatInt(y)}) +
                    ")");
  return s;
}

void runInitialization(db::Connection& connection, state::ProgramState& state, const SizeSettings& settings) {
  // A refusal is thrown here before any statement runs.
  Checked c = checked(settings);
  auto statements = initializationStatements(settings);
  db::Transaction transaction(connection);
  for (const auto& statement : statements) connection.execute(statement);
  transaction.commit();
  // The state changes only after the commit, so a failed statement leaves CompanyCount, YearCount
  // and the company list as they were.
  state.CompanyCount = static_cast<std::int16_t>(c.companies);
  state.YearCount = c.years;
  state.BuildCompanyList();
}

// Example: 5 companies get no offer, 6 to 24 do.
bool offersOrderImport(int companyCount) { return companyCount > 5 && companyCount <= 24; }

std::string importQuestion(int companyCount) { return "导入" + core::formatInt(companyCount) + "组市场预测及订单吗？"; }

std::filesystem::path readyMadeOrderFile(const state::ProgramState& state) {
  return orders::readyMadeOrderFile(state.programFolder, state.CompanyCount);
}

void importReadyMadeOrders(db::Connection& connection, const state::ProgramState& state) {
  orders::importReadyMadeOrders(connection, state.programFolder, state.CompanyCount, state.YearCount);
}

std::string importFailure(const std::filesystem::path& file, const std::string& description) {
  return "导入订单文件失败: " + file.string() + "\n" + description;
}

LoadedSettings loadSettings(db::Connection& connection, const state::ProgramState& state) {
  LoadedSettings loaded;
  // The choices run from "1" to ContestSize whatever is stored.
  for (int i = 1; i <= state::ContestSize; ++i) loaded.companyChoices.push_back(core::formatInt(i));
  auto parameters = connection.query("select 企业数量,经营年度 from 规则库_重要参数");
  if (!parameters.empty()) {
    // A stored count above the program's company count is shown as the program's count.
    if (parameters.number(0, 0) > state.CompanyCount)
      loaded.companies = core::formatInt(state.CompanyCount);
    else
      loaded.companies = parameters.text(0, 0);
    loaded.years = parameters.text(0, 1);
  } else if (state.CompanyCount > 0) {
    loaded.companies = core::formatInt(state.CompanyCount);
  }
  if (auto funds = openingFunds(connection)) {
    // Only startup mode writes the capital as the cash text itself, so equal texts mean startup
    // mode was on; cash 50 with capital 80 means off.
    loaded.startupMode = funds->capital == funds->cash;
    loaded.cash = funds->cash;
  } else {
    // No opening sheet yet: the standard cash, startup mode off.
    loaded.cash = kStandardCash;
  }
  return loaded;
}

}  // namespace setup
