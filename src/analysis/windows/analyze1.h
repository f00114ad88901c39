#pragma once
// The data analysis window: seven analysis buttons at the left, one display place (chart, grid or
// DuPont tree) with a title above and the market or company selector below. Toolbar entry 6.
#include <QWidget>
#include <array>
#include <string>

#include "analysis/Analysis.h"
#include "core/TextGrid.h"

class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

namespace ui {
class GridAdapter;
}

namespace analysis {

class AnalysisChart;
class DupontFrame;

class analyze1 : public QWidget {
 public:
  static constexpr int kCompanyButtons = 24;

  explicit analyze1(QWidget* parent = nullptr);

  QLabel* Label1;                                     // the title
  std::array<QPushButton*, kAnalysisCount> Option1;   // the analyses
  QFrame* Frame1;                                     // markets
  std::array<QPushButton*, 6> Option2;                // 全部 and the markets
  QFrame* Frame2;                                     // company buttons
  std::array<QPushButton*, kCompanyButtons> Option3;  // the companies U1 .. U24
  QFrame* Frame4;                                     // company drop-down
  QComboBox* Combo1;                                  // the companies, above 24
  AnalysisChart* Chart1;                              // the chart display
  QTableWidget* Grid1;                                // the grid display (five forces)
  ui::GridAdapter* Grid1Adapter;
  DupontFrame* Frame3;  // the DuPont tree display

  Analysis analysis() const { return analysis_; }
  const std::string& market() const { return market_; }
  const std::string& company() const { return company_; }

  void Option1_Click(int index);
  void Option2_Click(int index);
  void Option3_Click(int index);
  void Combo1_Click(int index);

  // Shows the chosen analysis for the chosen market and company.
  void showAnalysis();

 private:
  void openOrderTotals();

  Analysis analysis_ = Analysis::MarketShare;
  std::string market_ = "全部";
  std::string company_ = "U1";
  core::TextGrid fiveForces_;
  QButtonGroup* analyses_;
  QButtonGroup* markets_;
  QButtonGroup* companies_;
};

}  // namespace analysis
