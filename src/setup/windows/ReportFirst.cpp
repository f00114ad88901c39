/*
 * Shows the opening balance sheet held by an OpeningReports in an editable grid, through a
 * GridAdapter bound to that object's Grid3. Clicks and edits rerun the sheet's totals. 从初始化中提取数据
 * refills the figures from the database, and 确定 saves them for CompanyCount companies before
 * closing with accept. Both buttons commit an edit in progress before they read the grid.
 */
#include "setup/windows/ReportFirst.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "state/ProgramState.h"
#include "ui/Action.h"
#include "ui/Fonts.h"
#include "ui/GridAdapter.h"
#include "ui/Prompter.h"
#include "ui/TaskZoom.h"
#include "ui/Text.h"
#include "ui/Widgets.h"

namespace setup {

using ui::button;
using ui::text;

ReportFirst::ReportFirst(QWidget* parent) : QDialog(parent) {
  setObjectName("ReportFirst");
  setWindowTitle(QStringLiteral("财务报表初始化"));
  ui::keepOutOfTaskZoom(this);
  setFixedSize(730, 500);

  Label1 = ui::label(this, "Label1", QStringLiteral("财务报表初始化设置"), QRect(20, 14, 690, 34));
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setFont(ui::boldFont(Label1->font(), 6));

  Grid3 = new QTableWidget(this);
  Grid3->setObjectName("Grid3");
  Grid3->setGeometry(20, 58, 690, 372);
  Grid3Adapter = new ui::GridAdapter(Grid3);

  Command2 = button(this, "Command2", QStringLiteral("从初始化中提取数据"), QRect(20, 448, 180, 34));
  Command1 = button(this, "Command1", QStringLiteral("确定"), QRect(500, 448, 100, 34));
  Command3 = button(this, "Command3", QStringLiteral("取消"), QRect(610, 448, 100, 34));

  connect(Grid3Adapter, &ui::GridAdapter::cellClicked, this, [this] { Grid3_Click(); });
  // An edited figure shows in the totals at once, so 确定 always checks what the teacher sees.
  connect(Grid3Adapter, &ui::GridAdapter::cellEdited, this, [this] { recalculate(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { reject(); });

  Form_Load();
}

void ReportFirst::Form_Load() {
  try {
    reports_.open(state::program().connection());
  } catch (const std::exception& e) {
    // The layout stays, with the opening columns empty.
    LayoutBalanceSheetGrid(reports_.Grid3);
    表格重算(reports_.Grid3);
    ui::prompter().message(this, text(e.what()), ui::Icon::Exclamation);
  }
  Grid3Adapter->bind(&reports_.Grid3);
}

void ReportFirst::recalculate() {
  表格重算(reports_.Grid3);
  Grid3Adapter->refresh();
}

void ReportFirst::Grid3_Click() { recalculate(); }

void ReportFirst::Command2_Click() {
  // A value still being typed is committed into the grid before the extract replaces the figures.
  Grid3Adapter->commitEdit();
  try {
    reports_.extractFromInitialization(state::program().connection());
  } catch (const std::exception& e) {
    ui::prompter().message(this, text(e.what()), ui::Icon::Exclamation);
  }
  // Refreshed in both outcomes, so the view shows whatever the grid now holds.
  Grid3Adapter->refresh();
}

void ReportFirst::Command1_Click() {
  Grid3Adapter->commitEdit();
  // The save covers CompanyCount companies; when runAction reports failure, the dialog stays open
  // with the edited figures.
  if (!ui::runAction(this, QStringLiteral("财务报表保存失败: "),
                     [this] { reports_.save(state::program().connection(), state::program().CompanyCount); }))
    return;
  ui::prompter().message(this, text(kReportsSaved), ui::Icon::Information);
  accept();
}

}  // namespace setup
