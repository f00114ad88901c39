#pragma once
// The analyses of the data analysis window, in the order of its buttons: their names, titles and
// which display and selector each uses.
#include <array>
#include <string>

namespace analysis {

enum class Analysis { MarketShare, InputOutput, FiveForces, CostStructure, CostChange, Dupont, OrderTotals };
inline constexpr int kAnalysisCount = 7;

enum class Display { Chart, Grid, Tree };
enum class Selector { None, Market, Company };

struct AnalysisKind {
  const char* name;   // the button's caption
  const char* title;  // the title's part after "第n年--"; empty for the order statistics window
  Display display;
  Selector selector;  // the market goes before the title, the company after it
};

const AnalysisKind& kindOf(Analysis analysis);
// The analysis of button i (0 to 6).
inline Analysis analysisAt(int button) { return static_cast<Analysis>(button); }

// The market buttons in index order; on screen 亚洲 (index 5) stands before 国际 (index 4).
inline constexpr std::array<const char*, 6> kMarketButtons{"全部", "本地", "区域", "国内", "国际", "亚洲"};
inline constexpr std::array<int, 6> kMarketScreenOrder{0, 1, 2, 3, 5, 4};

// "第" + year + "年" + "--" + ..., the title of the analysis.
std::string analysisTitle(Analysis analysis, const std::string& year, const std::string& market,
                          const std::string& company);

}  // namespace analysis
