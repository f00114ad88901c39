/*
 * Shows the annual results grid of all companies and opens a company's score window on a click.
 * The total that window returns is written back into the grid, and a button exports the results
 * workbook. The constructor reads the company and year counts from the program state, builds and
 * fills the grid, then lays it out. layOut, and showGrid through it, rerun on every resize.
 * openScore is a replaceable function member, set here to open the Score window.
 */
#include "scoring/windows/Form4.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "core/Numeric.h"
#include "scoring/AnnualResults.h"
#include "scoring/ResultsExport.h"
#include "scoring/windows/Score.h"
#include "state/ProgramState.h"
#include "ui/BusyCursor.h"
#include "ui/Fonts.h"
#include "ui/GridAdapter.h"
#include "ui/Prompter.h"
#include "ui/TaskWindow.h"
#include "ui/Text.h"
#include "ui/Widgets.h"

namespace scoring {

namespace {

constexpr int kMargin = 40;
constexpr int kGridTop = 60;
// Pixels reserved under the grid for the export button.
constexpr int kButtonRow = 50;  // below the grid

}  // namespace

Form4::Form4(QWidget* parent) : QWidget(parent) {
  ui::taskWindow(this, QStringLiteral("Form4"), QStringLiteral("年度经营成果"));

  Label1 =
      ui::heading(this, "Label1", QStringLiteral("经营成果及市场地位分析展示"), QRect(0, 12, ui::kTaskAreaWidth, 36));

  Grid1 = new QTableWidget(this);
  Grid1->setObjectName("Grid1");
  Grid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Grid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Grid1Adapter = new ui::GridAdapter(Grid1);
  // Only the row is used, so any column of a company row opens that company's score.
  connect(Grid1Adapter, &ui::GridAdapter::cellClicked, this, [this](int row, int) { Grid1_Click(row); });

  Command1 = ui::hoverButton(this, "Command1", QStringLiteral("导出成绩"), QRect(0, 0, 110, 34));
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

  openScore = [](QWidget* parent, const std::string& company, const std::string& equity) {
    return Score::open(parent, company, equity);
  };

  const auto& program = state::program();
  companyCount_ = program.CompanyCount;
  yearCount_ = program.YearCount;
  grid_ = resultsGrid(companyCount_, yearCount_);
  Grid1Adapter->bind(&grid_);
  try {
    ui::BusyCursor busy;
    // The current year is read from its text and truncated to a whole number; if loading fails, a
    // message is shown and the window still lays out its grid.
    权益展示(state::program().connection(), grid_, companyCount_, yearCount_,
             static_cast<int>(core::readNumber(program.CurrentYear)));
  } catch (const std::exception& e) {
    ui::prompter().message(this, QStringLiteral("经营成果读取失败: ") + ui::text(e.what()), ui::Icon::Exclamation);
  }
  layOut();
}

void Form4::layOut() {
  const int gridWidth = width() - 2 * kMargin;
  // Example: a 600-pixel-high window leaves 480 pixels; with 11 rows that is 43 pixels a row,
  // stored as 645 twips.
  const int gridHeight = height() - kGridTop - kButtonRow - 10;
  // Rows and columns share the grid equally.
  const int rowHeight = gridHeight / std::max(1, grid_.rows());
  const int columnWidth = gridWidth / std::max(1, grid_.columns());
  for (auto& h : grid_.rowHeights) h = rowHeight * 15;
  for (auto& w : grid_.columnWidths) w = columnWidth * 15;
  // The grid is sized to whole rows and columns plus 2 pixels of frame, and the button is
  // right-aligned 12 pixels below it.
  Grid1->setGeometry(kMargin, kGridTop, columnWidth * grid_.columns() + 2, rowHeight * grid_.rows() + 2);
  Command1->move(Grid1->geometry().right() - Command1->width(), Grid1->geometry().bottom() + 12);
  showGrid();
}

void Form4::showGrid() {
  Grid1Adapter->refresh();
  // Only the total column of the company rows gets the 10-point 宋体 font, applied again after each
  // refresh.
  const QFont font = ui::pointFont(QFont(QStringLiteral("宋体")), 10);
  const int column = totalColumn(yearCount_);
  for (int row = 1; row <= companyCount_; ++row)
    if (auto* item = Grid1->item(row, column)) item->setFont(font);
}

void Form4::Grid1_Click(int row) {
  if (!isCompanyRow(grid_, row)) return;
  const std::string company = grid_.text(row, 0);
  std::optional<std::string> total = openScore(this, company, finalEquity(grid_, row, yearCount_));
  // A window closed without a result, or an empty total, leaves the grid unchanged.
  if (!total || total->empty()) return;
  grid_.setText(row, totalColumn(yearCount_), *total);
  showGrid();
}

void Form4::Command1_Click() {
  const auto& program = state::program();
  const QString name = ui::text(defaultExportName(yearCount_, companyCount_));
  // The dialog starts in the home folder with the default name, and an empty choice means it was
  // cancelled.
  const QString chosen = ui::prompter().saveFileAs(this, QDir::homePath(), name, QStringLiteral("XLSX|*.xlsx"));
  if (chosen.isEmpty()) return;
  try {
    ui::BusyCursor busy;
    // Any exception from the export is reported, and the success message is then skipped.
    exportResults(state::program().connection(), grid_, scoreRules(), companyCount_, yearCount_,
                  program.programFolder / kResultsTemplate, chosen.toStdString());
  } catch (const std::exception& e) {
    ui::prompter().message(this, QStringLiteral("导出失败: ") + ui::text(e.what()), ui::Icon::Exclamation);
    return;
  }
  ui::prompter().message(this, ui::text(kExported));
}

void Form4::resizeEvent(QResizeEvent*) { layOut(); }

}  // namespace scoring
