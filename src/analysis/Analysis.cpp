/*
 * Holds one entry per analysis, indexed by the Analysis enum value, and builds the window title
 * from an entry's title and selector.
 */
#include "analysis/Analysis.h"

namespace analysis {

namespace {

// Entries must stay in enum order, since kindOf indexes by the enum's value; the empty title of
// the last entry makes its window title just "第n年".
constexpr std::array<AnalysisKind, kAnalysisCount> kAnalyses{{
    {"市场占有率分析", "市场占有率情况分析", Display::Chart, Selector::Market},
    {"投入产出分析", "广告投入产出分析", Display::Chart, Selector::None},
    {"财务五力分析", "五力指标分析", Display::Grid, Selector::None},
    {"成本结构分析", "成本结构分析", Display::Chart, Selector::None},
    {"成本结构变化分析", "成本结构变化分析", Display::Chart, Selector::Company},
    {"杜邦分析法", "杜邦分析法", Display::Tree, Selector::Company},
    {"订单总量分析", "", Display::Chart, Selector::None},
}};

}  // namespace

// The value must be one of the seven enumerators, as analysisAt gives for buttons 0 to 6.
const AnalysisKind& kindOf(Analysis analysis) { return kAnalyses[static_cast<size_t>(analysis)]; }

std::string analysisTitle(Analysis analysis, const std::string& year, const std::string& market,
                          const std::string& company) {
  const AnalysisKind& kind = kindOf(analysis);
  std::string title = "第" + year + "年";
  // For OrderTotals and year "3" the title is just "第3年".
  if (*kind.title == '\0') return title;
  title += "--";
  // With year "3": MarketShare with market 本地 gives "第3年--本地市场占有率情况分析", and Dupont with company A1
  // gives "第3年--杜邦分析法A1".
  if (kind.selector == Selector::Market) title += market;
  title += kind.title;
  if (kind.selector == Selector::Company) title += company;
  return title;
}

}  // namespace analysis
