/*
 * Writes the annual results grid and a final ranking into a workbook opened from the template.
 * finalRanking recomputes each company's A and B from its saved quantities in a fresh score grid,
 * and takes equity and total from the results grid. exportResults then grows each sheet by copying
 * the model row and fills it in. On both sheets row 3 is the first data row, and the workbook is
 * saved only after both sheets are filled.
 */
#include "scoring/ResultsExport.h"

#include <algorithm>

#include "core/Numeric.h"
#include "scoring/AnnualResults.h"
#include "scoring/FinalScore.h"
#include "sheet/Workbook.h"

namespace scoring {

namespace {

// Template rows: the header row and the model row that every table row is copied from.
constexpr int kHeaderRow = 2;
constexpr int kModelRow = 3;

// Room for the rows after the model row: copies of it below.
void makeRows(sheet::Worksheet& sheet, int rows) {
  // Inserts rows − 1 copies just below the model row, so the model row and its copies give rows
  // formatted lines; a rows of 0 or 1 inserts nothing.
  for (int i = 1; i < rows; ++i) sheet.insertCopiedRows(kModelRow, kModelRow, kModelRow + 1);
}

}  // namespace

std::string defaultExportName(int yearCount, int companyCount) {
  return core::formatInt(yearCount) + "年_" + core::formatInt(companyCount) + "组_经营成果.xlsx";
}

std::vector<RankingLine> finalRanking(db::Connection& connection, const core::TextGrid& results, const 分数规则& rules,
                                      int companyCount, int yearCount) {
  std::vector<RankingLine> lines;
  for (int row = 1; row <= companyCount; ++row) {
    RankingLine line;
    line.company = results.text(row, 0);
    line.equity = finalEquity(results, row, yearCount);
    // The total is read from the results table and not from the score computed below; only A and B
    // come from that computation.
    line.total = results.text(row, totalColumn(yearCount));
    core::TextGrid items = scoreGrid(rules);
    loadSavedScore(connection, items, line.company);
    ScoreResult score = 分值计算(items, line.equity);
    line.a = score.a;
    line.b = score.b;
    lines.push_back(std::move(line));
  }
  // The sort is stable, so equal totals keep company order; an empty total sorts after every
  // filled one, and the rest go by value, highest first.
  std::stable_sort(lines.begin(), lines.end(), [](const RankingLine& x, const RankingLine& y) {
    if (x.total.empty() != y.total.empty()) return y.total.empty();
    return core::readNumber(x.total) > core::readNumber(y.total);
  });
  return lines;
}

void exportResults(db::Connection& connection, const core::TextGrid& results, const 分数规则& rules, int companyCount,
                   int yearCount, const std::filesystem::path& templateFile, const std::filesystem::path& target) {
  std::vector<RankingLine> ranking = finalRanking(connection, results, rules, companyCount, yearCount);
  sheet::Workbook book = sheet::Workbook::open(templateFile);

  sheet::Worksheet& table = book.sheet(kResultsSheet);
  // Results row r goes to sheet row 2 + r, so row 1 lands on the model row, and each column moves
  // one to the right.
  makeRows(table, results.rows() - 1);
  for (int c = 0; c < results.columns(); ++c) table.setText(kHeaderRow, c + 1, results.text(0, c));
  for (int r = 1; r < results.rows(); ++r)
    for (int c = 0; c < results.columns(); ++c) table.setValue(kHeaderRow + r, c + 1, results.text(r, c));

  sheet::Worksheet& ranked = book.sheet(kRankingSheet);
  makeRows(ranked, static_cast<int>(ranking.size()));
  for (size_t i = 0; i < ranking.size(); ++i) {
    const RankingLine& line = ranking[i];
    const int row = kModelRow + static_cast<int>(i);
    // The rank is the position after sorting, so equal totals get consecutive ranks.
    ranked.setNumber(row, 1, static_cast<double>(i + 1));
    ranked.setText(row, 2, line.company);
    ranked.setValue(row, 3, line.equity);
    ranked.setNumber(row, 4, line.a);
    ranked.setNumber(row, 5, line.b);
    ranked.setValue(row, 6, line.total);
  }
  book.save(target);
}

}  // namespace scoring
