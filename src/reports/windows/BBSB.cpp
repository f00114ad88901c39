/*
 * Builds the report declaration window: a column of company buttons, a strip of three report
 * buttons, and one frame per report holding a table that a GridAdapter binds to a grid of
 * declaration_.set. Choosing a company loads its reports through declaration_ and enables the
 * actions only when that load succeeded, and choosing a report shows its frame. Before any action
 * reads the grids, commitEdits pushes pending cell edits into the set. Every grid event recomputes
 * the derived cells and then refreshes and resizes all three tables, so what is saved or submitted
 * is what is on screen.
 */
#include "reports/windows/BBSB.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "state/ProgramState.h"
#include "ui/Action.h"
#include "ui/BusyCursor.h"
#include "ui/GridAdapter.h"
#include "ui/Prompter.h"
#include "ui/TaskWindow.h"
#include "ui/Text.h"
#include "ui/Widgets.h"
#include "ui/WindowRegistry.h"

namespace reports {

namespace {

// The place of every report frame; the title, the report strip and the action buttons are laid out
// from its x, y and width, e.g. the buttons sit at y 96 + 450 = 546.
const QRect kFramePlace(162, 96, 800, 550);

// The table is a child of the frame, so it shows and hides with the frame and is deleted with it.
QTableWidget* gridIn(QFrame* frame, const char* name) {
  auto* table = new QTableWidget(frame);
  table->setObjectName(name);
  return table;
}

// The table exactly as large as its rows and columns: no scroll bars, every cell whole.
void fitTable(QTableWidget* table) {
  // Polishing first applies the style, so frameWidth and the row and column sizes read below are
  // the ones drawn.
  table->ensurePolished();
  // One frame on each side: columns of 120 and 100 with a frame width of 1 make the table 222
  // wide.
  const int border = 2 * table->frameWidth();
  int width = 0;
  for (int c = 0; c < table->columnCount(); ++c) width += table->columnWidth(c);
  int height = 0;
  for (int r = 0; r < table->rowCount(); ++r) height += table->rowHeight(r);
  // Scroll bars are turned off so they take no room from the cells.
  table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table->resize(width + border, height + border);
}

}  // namespace

BBSB::BBSB(QWidget* parent) : QWidget(parent), declaration_(state::program().CurrentYear) {
  ui::taskWindow(this, QStringLiteral("BBSB"), QStringLiteral("财务报表申报"));

  Label1 = ui::heading(this, "Label1", QString(), QRect(kFramePlace.x(), 8, kFramePlace.width(), 36));

  // The companies, a column at the left.
  companies_ = new QButtonGroup(this);
  companies_->setExclusive(true);
  const auto& program = state::program();
  for (int i = 0; i < kCompanyButtons; ++i) {
    Option1[i] =
        ui::optionButton(this, QStringLiteral("Option1_%1").arg(i), QString(), QRect(30, 50 + i * 35, 100, 30));
    companies_->addButton(Option1[i], i);
    // A button shows only for an index below both CompanyCount and the number of codes: with
    // CompanyCount 6 and ten codes, buttons 0 to 5 show codes 0 to 5 and the rest are hidden.
    if (i + 1 > program.CompanyCount || i >= int(program.CompanyCodes.size()))
      Option1[i]->hide();
    else
      Option1[i]->setText(ui::text(program.CompanyCodes[i]));
  }
  connect(companies_, &QButtonGroup::idClicked, this, [this](int i) { Option1_Click(i); });

  // The reports, a strip above the frames.
  reportStrip = new QWidget(this);
  reportStrip->setObjectName("reportStrip");
  reportStrip->setGeometry(kFramePlace.x(), 52, 3 * 120, 36);
  reportButtons_ = new QButtonGroup(this);
  reportButtons_->setExclusive(true);
  const char* const reportNames[kReports] = {"综合费用表", "利润表", "资产负债表"};
  for (int i = 0; i < kReports; ++i) {
    Option2[i] = ui::optionButton(reportStrip, QStringLiteral("Option2_%1").arg(i), ui::text(reportNames[i]),
                                  QRect(i * 120, 3, 112, 30));
    reportButtons_->addButton(Option2[i], i);
  }
  connect(reportButtons_, &QButtonGroup::idClicked, this, [this](int i) { Option2_Click(i); });

  // One frame per report, one shown at a time.
  for (int i = 0; i < kReports; ++i) {
    Frame1[i] = new QFrame(this);
    Frame1[i]->setObjectName(QStringLiteral("Frame1_%1").arg(i));
    Frame1[i]->setFrameShape(QFrame::NoFrame);
    Frame1[i]->setGeometry(kFramePlace);
    Frame1[i]->hide();
  }
  Grid1 = gridIn(Frame1[0], "Grid1");
  Grid2 = gridIn(Frame1[1], "Grid2");
  Grid3 = gridIn(Frame1[2], "Grid3");
  Grid1Adapter = new ui::GridAdapter(Grid1);
  Grid2Adapter = new ui::GridAdapter(Grid2);
  Grid3Adapter = new ui::GridAdapter(Grid3);

  // Derived cells follow the grid events, and every committed edit, so the totals on screen are
  // always those of the figures shown.
  connect(Grid1Adapter, &ui::GridAdapter::currentCellChanged, this, [this] { recalculate(); });
  connect(Grid2Adapter, &ui::GridAdapter::cellClicked, this, [this] { recalculate(); });
  connect(Grid3Adapter, &ui::GridAdapter::cellClicked, this, [this] { recalculate(); });
  for (auto* adapter : {Grid1Adapter, Grid2Adapter, Grid3Adapter})
    connect(adapter, &ui::GridAdapter::cellEdited, this, [this] { recalculate(); });
  connect(Grid3Adapter, &ui::GridAdapter::currentCellChanged, this,
          [this](int row, int column) { Grid3_CurrentCellChanged(row, column); });

  // The buttons below the frames' grids, above the frames themselves.
  const int y = kFramePlace.y() + 450;
  Command4 = ui::button(this, "Command4", QStringLiteral("自动获取"), QRect(kFramePlace.x(), y, 110, 34));
  Command1 = ui::button(this, "Command1", QStringLiteral("暂时保存"), QRect(kFramePlace.x() + 130, y, 110, 34));
  Command2 = ui::button(this, "Command2", QStringLiteral("提 交"), QRect(kFramePlace.x() + 260, y, 110, 34));
  Command3 = ui::button(this, "Command3", QStringLiteral("强行提交"), QRect(kFramePlace.x() + 390, y, 110, 34));
  // Who has handed in what this year, beside the actions.
  if (QWidget* strip = ui::createPanel(QStringLiteral("SubmissionStrip"), this))
    strip->setGeometry(kFramePlace.x() + 520, y - 14, ui::kTaskAreaWidth - 16 - (kFramePlace.x() + 520), 62);
  Command3->setEnabled(false);
  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

  // Binding comes before the first load, so the showGrids at the end of Option1_Click already
  // draws the set's grids.
  Grid1Adapter->bind(&declaration_.set.Grid1);
  Grid2Adapter->bind(&declaration_.set.Grid2);
  Grid3Adapter->bind(&declaration_.set.Grid3);
  // setChecked raises no click, so the first company's load and the first report's frame are
  // started by direct calls.
  Option1[0]->setChecked(true);
  Option1_Click(0);
  Option2[0]->setChecked(true);
  Option2_Click(0);
}

void BBSB::Option1_Click(int index) {
  const std::string company = Option1[index]->text().toStdString();
  // Cleared before the load, so any failure leaves the auto-fill, save and submit buttons
  // disabled.
  loaded_ = false;
  try {
    ui::BusyCursor busy;
    declaration_.chooseCompany(state::program().connection(), company);
    loaded_ = true;
  } catch (const std::exception& e) {
    // Blank grids, and no save until a company loads.
    initializeAll(declaration_.set);
    表格重算(declaration_.set);
    showDatabaseError(QStringLiteral("报表装载失败: "), e);
  }
  // The title and the buttons are set whether the load succeeded or not.
  Label1->setText(ui::text(declaration_.title()));
  Command4->setEnabled(loaded_);
  Command1->setEnabled(loaded_);
  Command2->setEnabled(loaded_);
  showGrids();
}

void BBSB::Option2_Click(int index) {
  // A pending edit is stored in the set before its frame hides, so the text typed there is kept.
  commitEdits();
  for (auto* frame : Frame1) frame->hide();
  Frame1[index]->setGeometry(kFramePlace);
  Frame1[index]->show();
  recalculate();
}

void BBSB::Grid3_CurrentCellChanged(int row, int column) {
  // Negative indices come when the table has no current cell; nothing is moved then.
  if (row < 0 || column < 0) return;
  // The header row counts as fixed: the cursor never rests there either.
  CellPosition to = balanceSheetCurrentCell(row < declaration_.set.Grid3.fixedRows ? 1 : row, column);
  // Moving only when the position differs keeps a change raised by this move from moving the
  // cursor again.
  if (to != CellPosition{row, column}) Grid3Adapter->setCurrentCell(to.row, to.column);
}

void BBSB::Command4_Click() {
  commitEdits();
  // Nothing is filled unless the question is answered yes; edits are committed first so the fill
  // starts from the typed figures.
  if (!ui::prompter().question(this, ui::text(kAutoFillQuestion), ui::text(kAutoFillTitle))) return;
  try {
    ui::BusyCursor busy;
    declaration_.autoFill(state::program().connection());
  } catch (const std::exception& e) {
    showDatabaseError(QStringLiteral("自动获取失败: "), e);
  }
  // Runs after a failure too, so the grids show whatever the set holds.
  showGrids();
}

void BBSB::Command1_Click() {
  // Committing first makes the typed text part of what is saved.
  commitEdits();
  ui::runAction(
      this, QStringLiteral("报表保存失败: "), [this] { declaration_.provisionalSave(state::program().connection()); },
      ui::Icon::Information, ui::text(kSaved));
}

void BBSB::Command2_Click() {
  // What the teacher typed last counts, and the totals compared are those of the figures shown.
  commitEdits();
  recalculate();
  ui::runAction(
      this, QStringLiteral("报表提交失败: "), [this] { declaration_.submit(state::program().connection()); },
      ui::Icon::Information, ui::text(kSubmitted));
}

void BBSB::commitEdits() {
  // All three adapters, not just the shown one, so edits left in a hidden report are kept.
  for (auto* adapter : {Grid1Adapter, Grid2Adapter, Grid3Adapter}) adapter->commitEdit();
}

void BBSB::recalculate() {
  表格重算(declaration_.set);
  showGrids();
}

void BBSB::showGrids() {
  for (auto* adapter : {Grid1Adapter, Grid2Adapter, Grid3Adapter}) {
    // Refresh comes first, so fitTable sizes the table to the rows and columns it now holds.
    adapter->refresh();
    fitTable(adapter->table());
  }
}

void BBSB::showDatabaseError(const QString& action, const std::exception& error) {
  ui::prompter().message(this, action + ui::text(error.what()), ui::Icon::Exclamation);
}

}  // namespace reports
