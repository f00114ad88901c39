/*
 * The data analysis window has a column of analysis buttons on the left and one display area
 * shared by a chart, a grid and the DuPont frame, with a market or company selector below. Each
 * click stores the choice in analysis_, market_ or company_ and calls showAnalysis. showAnalysis
 * hides everything, sets the title, shows the selector the analysis kind asks for, runs the
 * analysis on the program's connection and shows the kind's display. The order-totals button
 * instead opens another dialog and then returns to the first analysis.
 */
#include "analysis/windows/analyze1.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "analysis/Analysis.h"
#include "analysis/CostStructure.h"
#include "analysis/Dupont.h"
#include "analysis/FiveForce.h"
#include "analysis/MarketAnalysis.h"
#include "analysis/windows/AnalysisChart.h"
#include "analysis/windows/DupontFrame.h"
#include "state/ProgramState.h"
#include "ui/BusyCursor.h"
#include "ui/GridAdapter.h"
#include "ui/Prompter.h"
#include "ui/TaskWindow.h"
#include "ui/Text.h"
#include "ui/Widgets.h"
#include "ui/WindowRegistry.h"

namespace analysis {

namespace {

// The grid area starts where the display does but is 58 pixels taller, so it reaches into the
// space the selector frames use below kSelectorTop.
const QRect kDisplay(162, 58, 855, 430);
const QRect kGridPlace(162, 58, 855, 488);
constexpr int kSelectorTop = 58 + 430 + 8;

QFrame* selectorFrame(QWidget* parent, const char* name, int height) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(name);
  frame->setFrameShape(QFrame::NoFrame);
  frame->setGeometry(kDisplay.x(), kSelectorTop, kDisplay.width(), height);
  frame->hide();
  return frame;
}

}  // namespace

analyze1::analyze1(QWidget* parent) : QWidget(parent) {
  ui::taskWindow(this, QStringLiteral("analyze1"), QStringLiteral("数据分析"));
  const auto& program = state::program();
  // n is limited by both the company count and the number of codes, so indexing CompanyCodes below
  // stays in range.
  const int n = std::min<int>(program.CompanyCount, int(program.CompanyCodes.size()));

  Label1 = ui::heading(this, "Label1", QString(), QRect(kDisplay.x(), 10, kDisplay.width(), 40));

  analyses_ = new QButtonGroup(this);
  for (int i = 0; i < kAnalysisCount; ++i) {
    Option1[i] = ui::optionButton(this, QStringLiteral("Option1_%1").arg(i), ui::text(kindOf(analysisAt(i)).name),
                                  QRect(16, kDisplay.y() + i * 50, 134, 38));
    analyses_->addButton(Option1[i], i);
  }
  connect(analyses_, &QButtonGroup::idClicked, this, [this](int i) { Option1_Click(i); });

  Chart1 = new AnalysisChart(this);
  Chart1->setObjectName("Chart1");
  Chart1->setGeometry(kDisplay);
  Grid1 = new QTableWidget(this);
  Grid1->setObjectName("Grid1");
  Grid1->setGeometry(kGridPlace);
  Grid1Adapter = new ui::GridAdapter(Grid1);
  Frame3 = new DupontFrame(this);
  Frame3->setGeometry(kDisplay);

  // Markets, on screen in the market order (亚洲 before 国际).
  Frame1 = selectorFrame(this, "Frame1", 40);
  markets_ = new QButtonGroup(this);
  // place is the position on screen and i is the button id; Option2_Click uses the id to index
  // kMarketButtons.
  for (int place = 0; place < 6; ++place) {
    const int i = kMarketScreenOrder[place];
    Option2[i] = ui::optionButton(Frame1, QStringLiteral("Option2_%1").arg(i), ui::text(kMarketButtons[i]),
                                  QRect(place * 110, 2, 100, 34));
    markets_->addButton(Option2[i], i);
  }
  connect(markets_, &QButtonGroup::idClicked, this, [this](int i) { Option2_Click(i); });

  // Companies: two rows of buttons, or the drop-down above 24 companies.
  Frame2 = selectorFrame(this, "Frame2", 80);
  companies_ = new QButtonGroup(this);
  // The buttons run in rows of 12, so button 13 (i = 12) sits at x 0, y 40. Buttons beyond n are
  // hidden, and a clicked button's text "U…" becomes company_.
  for (int i = 0; i < kCompanyButtons; ++i) {
    Option3[i] = ui::optionButton(Frame2, QStringLiteral("Option3_%1").arg(i), QStringLiteral("U%1").arg(i + 1),
                                  QRect((i % 12) * 70, 2 + (i / 12) * 38, 64, 32));
    companies_->addButton(Option3[i], i);
    if (i + 1 > n) Option3[i]->hide();
  }
  connect(companies_, &QButtonGroup::idClicked, this, [this](int i) { Option3_Click(i); });
  Frame4 = selectorFrame(this, "Frame4", 40);
  ui::label(Frame4, "Label3", QStringLiteral("公司："), QRect(0, 6, 50, 26));
  Combo1 = new QComboBox(Frame4);
  Combo1->setObjectName("Combo1");
  Combo1->setGeometry(52, 4, 120, 28);
  for (int i = 0; i < n; ++i) Combo1->addItem(ui::text(program.CompanyCodes[i]));
  Combo1->setCurrentIndex(0);
  // activated fires only on a user choice, so the setCurrentIndex above triggers no analysis.
  connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this](int i) { Combo1_Click(i); });

  // setChecked emits no click, so the first analysis is shown by the explicit call below.
  Option3[0]->setChecked(true);
  Option2[0]->setChecked(true);
  Option1[0]->setChecked(true);
  showAnalysis();
}

void analyze1::Option1_Click(int index) {
  // The order-totals entry never becomes analysis_; it only opens its own window.
  if (analysisAt(index) == Analysis::OrderTotals) {
    openOrderTotals();
    return;
  }
  analysis_ = analysisAt(index);
  showAnalysis();
}

void analyze1::Option2_Click(int index) {
  market_ = kMarketButtons[index];
  showAnalysis();
}

void analyze1::Option3_Click(int index) {
  company_ = Option3[index]->text().toStdString();
  showAnalysis();
}

void analyze1::Combo1_Click(int index) {
  company_ = Combo1->itemText(index).toStdString();
  showAnalysis();
}

void analyze1::openOrderTotals() {
  if (!ui::openDialog(QStringLiteral("ViewOrder"), this))
    ui::prompter().message(this, QStringLiteral("订单统计窗口不可用"), ui::Icon::Information);
  // After the dialog the window switches back to the first analysis and its button.
  Option1[0]->setChecked(true);
  Option1_Click(0);
  Option1[0]->setFocus();
}

void analyze1::showAnalysis() {
  Chart1->hide();
  Grid1->hide();
  Frame3->hide();
  Frame1->hide();
  Frame2->hide();
  Frame4->hide();
  // Clearing here keeps a failed chart analysis from showing the previous chart.
  Chart1->clearChart();

  auto& program = state::program();
  const std::string& year = program.CurrentYear;
  const int n = std::min<int>(program.CompanyCount, int(program.CompanyCodes.size()));
  // The companies are the first n codes, in program order; the analyses use them as column and bar
  // order.
  const std::vector<std::string> companies(program.CompanyCodes.begin(), program.CompanyCodes.begin() + n);
  Label1->setText(ui::text(analysisTitle(analysis_, year, market_, company_)));
  switch (kindOf(analysis_).selector) {
    case Selector::Market:
      Frame1->show();
      break;
    case Selector::Company:
      (n > kCompanyButtons ? Frame4 : Frame2)->show();
      break;
    case Selector::None:
      break;
  }
  // An exception from any analysis is reported in a message, and the display for the kind is still
  // shown below.
  try {
    ui::BusyCursor busy;
    db::Connection& connection = program.connection();
    switch (analysis_) {
      case Analysis::MarketShare:
        Chart1->setData(市场占有率分析(connection, year, market_));
        break;
      case Analysis::InputOutput:
        Chart1->setData(投入产出分析(connection, year, companies));
        break;
      case Analysis::FiveForces:
        fiveForces_ = 财务五力分析(connection, year, companies);
        // The adapter is bound to the member grid, which stays alive after this call returns.
        Grid1Adapter->bind(&fiveForces_);
        break;
      case Analysis::CostStructure:
        Chart1->setData(成本结构分析(connection, year, companies));
        break;
      case Analysis::CostChange:
        Chart1->setData(成本结构变化分析(connection, company_, program.YearCount));
        break;
      case Analysis::Dupont:
        Frame3->setTree(新杜邦分析法(connection, company_, year));
        break;
      case Analysis::OrderTotals:
        break;
    }
  } catch (const std::exception& e) {
    ui::prompter().message(this, QStringLiteral("数据分析失败: ") + QString::fromUtf8(e.what()), ui::Icon::Critical);
  }
  // The display shown depends only on the analysis kind, not on whether the analysis succeeded.
  switch (kindOf(analysis_).display) {
    case Display::Chart:
      Chart1->show();
      break;
    case Display::Grid:
      Grid1->show();
      break;
    case Display::Tree:
      Frame3->show();
      break;
  }
}

}  // namespace analysis
