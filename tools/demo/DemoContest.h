#pragma once
// The demonstration contest: a class of teams of the small economic model (CompanyModel) playing
// the standard contest through the system's own logic. Advertising is submitted as the
// advertising window does, the orders are handed out pass by pass in the order the bid ranking
// gives, and each company's reports are filled, computed and saved as the report declaration
// does. What the companies' programs write (deliveries, defaults, the flag of submitted reports)
// is written the way they would. Fixed seeds: every run writes the same contest.
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <vector>

#include "db/Connection.h"
#include "demo/CompanyModel.h"

namespace demo {

inline constexpr std::uint64_t kSeed = 20160516;

// How many teams play and how many years of the 6-year contest they play.
struct ContestSize {
  int companies = 16;
  int years = kYears;
};
// The contest shipped in the program folder's Data/.
inline constexpr ContestSize kShippedContest{};

// What each company's year came to, as the tool prints it.
struct YearSummary {
  int sales = 0, advertising = 0, defaults = 0;
  double equity = 0;
};
using Story = std::vector<std::vector<YearSummary>>;  // company × year

// The first n teams of the class.
std::vector<Company> classOf(int companies);

// Plays years 1 to `years` on a contest set up for the companies (tools::makeStandardContest).
// Every team but U7 submits its reports of the last year played.
Story playContest(db::Connection& connection, std::vector<Company>& companies, int years, std::uint64_t seed);

// Sets up the standard contest of the size in the work folder (emptied first, removed after) with
// the ready-made orders of install/orders, plays it and backs it up as
// <folder>/沙盘演示数据_<version> <companies>组; prints the story when out is given. Returns the file
// written.
std::filesystem::path writeDemoContest(const std::filesystem::path& install, const std::filesystem::path& work,
                                       const std::filesystem::path& folder, const ContestSize& size,
                                       std::ostream* out = nullptr);

void printStory(std::ostream& out, const std::vector<Company>& companies, const Story& story);

}  // namespace demo
