#pragma once
// The analyses of the data analysis window: their names, which display and selector each uses,
// and their titles.
#include <array>
#include <string>

namespace analysis {

inline constexpr int kAnalyses = 6;     // 0 to 5 are shown in the window
inline constexpr int kOrderTotals = 6;  // the seventh button opens the order statistics
inline constexpr std::array<const char*, 7> kAnalysisNames{
    "市场占有率分析", "投入产出分析", "财务五力分析", "成本结构分析", "成本结构变化分析", "杜邦分析法", "订单总量分析"};

// The market buttons in index order; on screen 亚洲 (index 5) stands before 国际 (index 4).
inline constexpr std::array<const char*, 6> kMarketButtons{"全部", "本地", "区域", "国内", "国际", "亚洲"};
inline constexpr std::array<int, 6> kMarketScreenOrder{0, 1, 2, 3, 5, 4};

enum class Display { Chart, Grid, Tree };
enum class Selector { None, Market, Company };

Display displayOf(int analysis);
Selector selectorOf(int analysis);

// "第" + year + "年" + "--" + ..., the title of the analysis.
std::string analysisTitle(int analysis, const std::string& year, const std::string& market, const std::string& company);

}  // namespace analysis
