#pragma once
// The results workbook: the annual results table as shown, and the companies ranked by their
// total score with final equity, bonus sum A and deduction sum B, written into a copy of the
// template 经营成果.xlsx of the program folder.
#include <filesystem>
#include <string>
#include <vector>

#include "core/TextGrid.h"
#include "db/Connection.h"
#include "scoring/分数规则.h"

namespace scoring {

inline constexpr const char* kResultsTemplate = "经营成果.xlsx";
inline constexpr const char* kResultsSheet = "经营成果";
inline constexpr const char* kRankingSheet = "最终排名";
inline constexpr const char* kExported = "经营成果导出完毕";

// "<years>年_<companies>组_经营成果.xlsx".
std::string defaultExportName(int yearCount, int companyCount);

struct RankingLine {
  std::string company;
  std::string equity;  // the final equity of the results table
  double a = 0;        // from the saved quantities at the rules now loaded
  double b = 0;
  std::string total;  // the total score as the results table shows it; empty when none
};

// The companies of the results table by total score, highest first; equal totals in company
// order, companies without a total last.
std::vector<RankingLine> finalRanking(db::Connection& connection, const core::TextGrid& results, const 分数规则& rules,
                                      int companyCount, int yearCount);

// Writes the workbook to `target` (replaced by rename, so a failure leaves no half-written file).
// Throws sheet::Error for the template or the file, db::Error for the database.
void exportResults(db::Connection& connection, const core::TextGrid& results, const 分数规则& rules, int companyCount,
                   int yearCount, const std::filesystem::path& templateFile, const std::filesystem::path& target);

}  // namespace scoring
