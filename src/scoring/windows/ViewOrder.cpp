/*
 * Shows, for a year picked in Combo1, a statistics grid of the listed companies built by
 * buildViewOrderGrid, and opens an OrderSee on all orders when a clicked cell names a company.
 * Combo1_Click rebuilds grid_ and sets year_, which Grid1_Click later turns back into the year
 * number for the order window.
 */
#include "scoring/windows/ViewOrder.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

#include "scoring/OrderViews.h"
#include "scoring/windows/OrderSee.h"
#include "state/ProgramState.h"
#include "ui/BusyCursor.h"
#include "ui/Fonts.h"
#include "ui/GridAdapter.h"
#include "ui/Prompter.h"
#include "ui/Text.h"
#include "ui/Widgets.h"

namespace scoring {

ViewOrder::ViewOrder(QWidget* parent) : QDialog(parent) {
  ui::fixedDialog(this, "ViewOrder", QStringLiteral("各公司年度订单展示"), 1010, 640);
  Label1 = ui::label(this, "Label1", QStringLiteral("各公司年度订单统计"), QRect(12, 8, 400, 34));
  ui::setHeadingLook(Label1, 15);
  ui::label(this, "Label3", QStringLiteral("年度："), QRect(430, 13, 50, 26));
  Combo1 = new QComboBox(this);
  Combo1->setObjectName("Combo1");
  Combo1->setGeometry(480, 12, 110, 28);
  Label2 = ui::label(this, "Label2", QStringLiteral("* 点击可查看订单详细(订单总额大于0时)"), QRect(620, 13, 380, 26));
  Label2->setStyleSheet(QStringLiteral("color: red;"));
  Grid1 = new QTableWidget(this);
  Grid1->setObjectName("Grid1");
  Grid1->setGeometry(10, 50, 990, 580);
  Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The separator rows and columns are thinner than a header's default minimum.
  Grid1->horizontalHeader()->setMinimumSectionSize(1);
  Grid1->verticalHeader()->setMinimumSectionSize(1);
  Grid1Adapter = new ui::GridAdapter(Grid1);
  connect(Grid1Adapter, &ui::GridAdapter::cellClicked, this, [this](int r, int c) { Grid1_Click(r, c); });

  auto& program = state::program();
  // Combo1 index i stands for year i + 1, as Combo1_Click relies on.
  for (const auto& y : viewOrderYears(program.YearCount)) Combo1->addItem(ui::text(y));
  connect(Combo1, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) { Combo1_Click(i); });
  const int index = viewOrderYearIndex(program.CurrentYear, program.YearCount);
  if (Combo1->count() > 0) {
    // setCurrentIndex emits no change signal when the index is already current, so the first load
    // is started directly in that case.
    if (Combo1->currentIndex() == index)
      Combo1_Click(index);
    else
      Combo1->setCurrentIndex(index);
  }
}

void ViewOrder::Combo1_Click(int index) {
  if (index < 0) return;
  year_ = std::to_string(index + 1);
  auto& program = state::program();
  // The count is clamped to the code list so the copied range never passes its end.
  const int n = std::min<int>(program.CompanyCount, int(program.CompanyCodes.size()));
  const std::vector<std::string> companies(program.CompanyCodes.begin(), program.CompanyCodes.begin() + n);
  try {
    ui::BusyCursor busy;
    grid_ = buildViewOrderGrid(program.connection(), companies, year_);
  } catch (const std::exception& e) {
    // The empty grid is still bound, so a failed year shows no figures of an earlier one.
    grid_ = core::TextGrid();
    ui::prompter().message(this, QStringLiteral("订单统计失败: ") + QString::fromUtf8(e.what()), ui::Icon::Critical);
  }
  Grid1Adapter->bind(&grid_);
}

void ViewOrder::Grid1_Click(int row, int column) {
  const std::string company = clickedCompany(grid_, row, column);
  // An empty result means the cell names no company, so nothing opens.
  if (company.empty()) return;
  OrderSee window(company, std::stoi(year_), OrderFilter::All, this);
  // The heading is replaced before exec, which is in time because OrderSee loads only on its first
  // show.
  window.Label1->setText(ui::text(company) + QStringLiteral("公司  ") + QStringLiteral("订单查阅业务"));
  window.exec();
}

}  // namespace scoring
