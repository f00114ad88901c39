#include "analysis/Analysis.h"

namespace analysis {

Display displayOf(int analysis) {
  if (analysis == 2) return Display::Grid;
  if (analysis == 5) return Display::Tree;
  return Display::Chart;
}

Selector selectorOf(int analysis) {
  if (analysis == 0) return Selector::Market;
  if (analysis == 4 || analysis == 5) return Selector::Company;
  return Selector::None;
}

std::string analysisTitle(int analysis, const std::string& year, const std::string& market,
                          const std::string& company) {
  const std::string head = "第" + year + "年";
  switch (analysis) {
    case 0:
      return head + "--" + market + "市场占有率情况分析";
    case 1:
      return head + "--广告投入产出分析";
    case 2:
      return head + "--五力指标分析";
    case 3:
      return head + "--成本结构分析";
    case 4:
      return head + "--成本结构变化分析" + company;
    case 5:
      return head + "--杜邦分析法" + company;
  }
  return head;
}

}  // namespace analysis
