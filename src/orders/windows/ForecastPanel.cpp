/*
 * One market's forecast is shown at a time. chooseMarket() rebuilds the quantity and price grids,
 * fills them from the database, and loads the chart values into chart_, which both charts then
 * draw. Grid edits reach chart_ through the adapters' cellEdited signal and move one bar or point.
 * The price checkboxes reload the price lines of the market named by Label109. Save and export
 * first commit or guard pending work, then call the forecast logic with the current year count
 * from program state.
 */
#include "orders/windows/ForecastPanel.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "core/Codes.h"
#include "orders/windows/ForecastCharts.h"
#include "state/ProgramState.h"
#include "ui/Action.h"
#include "ui/BusyCursor.h"
#include "ui/Fonts.h"
#include "ui/GridAdapter.h"
#include "ui/Prompter.h"
#include "ui/Text.h"
#include "ui/Widgets.h"

namespace orders {

namespace {

constexpr int kRowHeight = 360;     // twips: 24 pixels
constexpr int kHeaderWidth = 810;   // twips: 54 pixels
constexpr int kColumnWidth = 1050;  // twips: 70 pixels

QTableWidget* grid(QWidget* parent, const char* name, const QRect& geometry) {
  auto* table = new QTableWidget(parent);
  table->setObjectName(name);
  table->setGeometry(geometry);
  table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  return table;
}

// Only sets the sizes of rows and columns the grid already has, so it runs after each grid is
// rebuilt.
void sizeGrid(core::TextGrid& grid) {
  for (auto& height : grid.rowHeights) height = kRowHeight;
  for (size_t c = 0; c < grid.columnWidths.size(); ++c) grid.columnWidths[c] = c == 0 ? kHeaderWidth : kColumnWidth;
}

// Reads the program state at each call, so the count the order window caps is the one used.
int years() { return state::program().YearCount; }

}  // namespace

ForecastPanel::ForecastPanel(QWidget* parent) : QWidget(parent) {
  setObjectName("Frame3_0");
  for (int i = 0; i < 5; ++i) {
    Option2[i] = ui::button(this, QStringLiteral("Option2_%1").arg(i), ui::text(core::markets()[i].caption),
                            QRect(i * 100, 4, 96, 30));
    Option2[i]->setCheckable(true);
    // Auto-exclusive checkable buttons leave exactly one market checked after a click.
    Option2[i]->setAutoExclusive(true);
    connect(Option2[i], &QPushButton::clicked, this, [this, i] { chooseMarket(i); });
  }
  // letter() finds the market by this text, so it must stay equal to a market caption.
  Label109 = ui::label(this, "Label109", QStringLiteral("本地市场"), QRect(510, 4, 140, 30));
  Label109->setAlignment(Qt::AlignCenter);
  Label109->setFont(ui::boldFont(Label109->font(), 4));
  QPalette red = Label109->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  Label109->setPalette(red);
  SaveButton = ui::button(this, "SaveButton", QStringLiteral("保存"), QRect(660, 4, 90, 30));
  ExportButton = ui::button(this, "ExportButton", QStringLiteral("导出EXECL"), QRect(760, 4, 95, 30));

  ui::label(this, {}, QStringLiteral("需求数量（个）"), QRect(0, 42, 300, 20));
  Grid11 = grid(this, "Grid11", QRect(0, 64, 340, 172));
  ui::label(this, {}, QStringLiteral("平均单价（M/个）"), QRect(0, 326, 300, 20));
  Grid21 = grid(this, "Grid21", QRect(0, 348, 340, 172));
  Grid11Adapter = new ui::GridAdapter(Grid11);
  Grid21Adapter = new ui::GridAdapter(Grid21);

  // These are the same colours, in the same order, as PriceChart::kColours, so each box matches
  // its line.
  const char* colourNames[] = {"red", "green", "blue", "black"};
  for (int p = 0; p < 4; ++p) {
    Check11[p] = new QCheckBox(QStringLiteral("P%1").arg(p + 1), this);
    Check11[p]->setObjectName(QStringLiteral("Check11_%1").arg(p));
    Check11[p]->setGeometry(p * 84, 532, 78, 24);
    Check11[p]->setStyleSheet(
        QStringLiteral("QCheckBox { background: %1; color: white; padding-left: 4px; }").arg(colourNames[p]));
    Check11[p]->setChecked(true);
    // clicked fires only on user clicks, so chooseMarket() reading the boxes does not trigger a
    // reload.
    connect(Check11[p], &QCheckBox::clicked, this, [this] { drawPriceChart(); });
  }
  Check30 = new QCheckBox(QStringLiteral("显示标记"), this);
  Check30->setObjectName("Check30");
  Check30->setGeometry(0, 564, 120, 24);

  Chart1 = new QuantityChart(this);
  Chart1->setObjectName("Chart1");
  Chart1->setGeometry(345, 40, 510, 282);
  Chart2 = new PriceChart(this);
  Chart2->setObjectName("Chart2");
  Chart2->setGeometry(345, 326, 510, 282);

  // quantityEdited() updates chart_ from the grid. Only rows 1 to years and columns 1 to 4 are bar
  // cells. For example, editing row 2, column 3 moves the P3 bar of year 2 to
  // chart_.quantity[1][2]. Header cells move nothing.
  connect(Grid11Adapter, &ui::GridAdapter::cellEdited, this, [this](int row, int column) {
    chart_.quantityEdited(quantities_, row, column);
    if (row >= 1 && row <= chart_.years && column >= 1 && column <= 4)
      Chart1->setBar(row, column, chart_.quantity[row - 1][column - 1]);
  });
  connect(Grid21Adapter, &ui::GridAdapter::cellEdited, this, [this](int row, int column) {
    chart_.priceEdited(prices_, row, column);
    // The price table is indexed product first, so row and column swap here.
    if (row >= 1 && row <= chart_.years && column >= 1 && column <= 4)
      Chart2->setPoint(row, column, chart_.price[column - 1][row - 1]);
  });
  connect(Check30, &QCheckBox::toggled, this, [this](bool on) { Chart2->setMarks(on); });
  connect(SaveButton, &QPushButton::clicked, this, [this] { save(); });
  connect(ExportButton, &QPushButton::clicked, this, [this] { exportWorkbook(); });

  // The grids are built and sized before the adapters bind to them, so the first display already
  // has its rows and columns.
  数量表格初始化(quantities_, years());
  价格表格初始化(prices_, years());
  sizeGrid(quantities_);
  sizeGrid(prices_);
  // The adapters hold pointers to members of this panel, which therefore has to outlive them.
  Grid11Adapter->bind(&quantities_);
  Grid21Adapter->bind(&prices_);
}

std::string ForecastPanel::letter() const {
  for (const auto& market : core::markets())
    if (ui::text(market.caption) == Label109->text()) return market.letter;
  // An empty letter means the label matches no market.
  return {};
}

void ForecastPanel::chooseMarket(int i) {
  // Indices outside the five markets are ignored.
  if (i < 0 || i >= 5) return;
  // Checks the button so calls from code show the same state as a click.
  Option2[i]->setChecked(true);
  // Fresh grids keep the previous market's values from remaining if loading fails partway.
  数量表格初始化(quantities_, years());
  价格表格初始化(prices_, years());
  sizeGrid(quantities_);
  sizeGrid(prices_);
  const auto& market = core::markets()[i];
  Label109->setText(ui::text(market.caption));
  std::array<bool, 4> shown;
  // Unchecked products are passed on, so the loaded chart leaves their lines out.
  for (int p = 0; p < 4; ++p) shown[p] = Check11[p]->isChecked();
  try {
    auto& connection = state::program().connection();
    显示数据表(connection, market.letter, years(), quantities_, prices_);
    chart_ = loadForecastChart(connection, market.letter, years(), shown);
  } catch (const std::exception& e) {
    // On failure, the charts draw an empty forecast of the current year count instead of the
    // previous market's values.
    chart_ = ForecastChart(years());
    ui::prompter().message(this, ui::text(e.what()), ui::Icon::Exclamation);
  }
  // The adapters redraw only after both grids are refilled.
  Grid11Adapter->refresh();
  Grid21Adapter->refresh();
  Chart1->draw(chart_);
  Chart2->draw(chart_);
}

void ForecastPanel::drawPriceChart() {
  for (int p = 0; p < 4; ++p) chart_.shown[p] = Check11[p]->isChecked();
  try {
    // Reloads the price lines of the shown market with the changed checkbox choices. The chart is
    // redrawn even after a failure.
    reloadPriceLines(state::program().connection(), letter(), chart_);
  } catch (const std::exception& e) {
    ui::prompter().message(this, ui::text(e.what()), ui::Icon::Exclamation);
  }
  Chart2->draw(chart_);
}

void ForecastPanel::save() {
  // Commits any cell still being edited into its grid, so the saved values match what the screen
  // shows.
  Grid11Adapter->commitEdit();
  Grid21Adapter->commitEdit();
  ui::runAction(this, QStringLiteral("市场预测未保存："),
                [this] { saveForecast(state::program().connection(), letter(), years(), quantities_, prices_); });
}

void ForecastPanel::exportWorkbook() {
  QString chosen =
      ui::prompter().saveFileAs(this, QDir::homePath(), ui::text(kForecastTemplate), QStringLiteral("XLSX|*.xlsx"));
  // An empty name means the dialog was cancelled.
  if (chosen.isEmpty()) return;
  if (!chosen.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) chosen += QStringLiteral(".xlsx");
  // Disabled while exporting so a second export cannot start. Both the failure path and the
  // success path enable it again.
  ExportButton->setEnabled(false);
  try {
    // The busy cursor lasts only for the export call, and goes before any message appears.
    ui::BusyCursor busy;
    exportForecast(state::program().connection(), years(), state::program().programFolder / kForecastTemplate,
                   std::filesystem::path(chosen.toStdString()));
  } catch (const std::exception& e) {
    ExportButton->setEnabled(true);
    ui::prompter().message(this, QStringLiteral("市场预测未导出：") + ui::text(e.what()), ui::Icon::Exclamation);
    return;
  }
  // The workbook holds the stored forecast; the panel ends on the last market written.
  chooseMarket(4);
  ExportButton->setEnabled(true);
  ui::prompter().message(this, ui::text(kForecastExported), ui::Icon::Information);
}

}  // namespace orders
