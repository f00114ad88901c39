#pragma once
// System initialization: the size of a contest and the opening cash of every company. One run
// resets the tables of a running contest, writes every company's opening balance sheet, recreates
// the company, flag and advertising rows and stores the new size.
#include <filesystem>
#include <string>
#include <vector>

#include "db/Connection.h"
#include "setup/OpeningFunds.h"
#include "state/ProgramState.h"

namespace setup {

inline constexpr const char* kStandardCash = "20";  // cash shown when the startup box is cleared
inline constexpr const char* kStartupCash = "65";   // cash shown when the startup box is ticked

// What the teacher set in the window.
struct SizeSettings {
  std::string companies;     // text of Combo1
  std::string years;         // text of Combo2
  std::string cash;          // text of Text1
  bool startupMode = false;  // CheckBox1 创业模式
};

// The refusal message for settings that cannot be run, or "" when they can. Checked before the
// confirmation question, so a refusal changes nothing.
std::string checkSettings(const SizeSettings& settings);

// The capital K of the opening sheet: cash + 30 as a plain number in standard mode, the cash
// text unchanged in startup mode.
std::string capitalFor(const std::string& cash, bool startupMode);

// The 18 values of company i's year-0 row of T资产负债表, in the table's column order.
std::vector<std::string> OpeningBalanceRow(int company, const std::string& cash, const std::string& capital,
                                           bool startupMode);

// The statements of one run, in the order they are executed.
std::vector<std::string> initializationStatements(const SizeSettings& settings);

// Runs the statements all-or-nothing, then sets CompanyCount, YearCount and CompanyCodes.
// Throws db::Error with the engine's description; then nothing is changed.
void runInitialization(db::Connection& connection, state::ProgramState& state, const SizeSettings& settings);

// The ready-made forecast and orders are offered for contests of 6 to 24 companies.
bool offersOrderImport(int companyCount);
std::string importQuestion(int companyCount);
// <program folder>/orders/9年_<n>组_市场订单.csv
std::filesystem::path readyMadeOrderFile(const state::ProgramState& state);
// Imports the ready-made file of CompanyCount, forecast included (one transaction of its own).
// Throws orders::OrderFileError, core::FileError or db::Error; the tables stay as they were.
void importReadyMadeOrders(db::Connection& connection, const state::ProgramState& state);
// The message shown when that import fails.
std::string importFailure(const std::filesystem::path& file, const std::string& description);

// What the window shows when it opens.
struct LoadedSettings {
  std::vector<std::string> companyChoices;  // "1" .. ContestSize
  std::string companies;                    // shown in Combo1
  std::string years;                        // shown in Combo2
  bool startupMode = false;                 // CheckBox1 ticked
  std::string cash;                         // Text1
};

LoadedSettings loadSettings(db::Connection& connection, const state::ProgramState& state);

}  // namespace setup
