/*
 * Runs the window for entering one company's advertising amounts for the current year. There is
 * one radio button per company slot, and only the first CompanyCount of them are shown. Picking a
 * company loads its stored amounts into grid_ and keeps a copy in loaded_. Command2_Click submits
 * the grid against that copy. If the stored amounts changed meanwhile, the grid takes the changed
 * amounts, is redrawn, and the teacher may submit again. Call showGrid after every change to
 * grid_, because it rebinds the adapter and lays out the grid, the heading and the button.
 */
#include "meeting/windows/Form7.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <optional>

#include "meeting/Advertising.h"
#include "state/ProgramState.h"
#include "ui/Action.h"
#include "ui/BusyCursor.h"
#include "ui/CaptionHover.h"
#include "ui/Fonts.h"
#include "ui/GridAdapter.h"
#include "ui/Prompter.h"
#include "ui/TaskWindow.h"
#include "ui/Text.h"
#include "ui/Widgets.h"
#include "ui/WindowRegistry.h"

namespace meeting {

namespace {

constexpr int kAmountPointSize = 24;
constexpr int kGridLeft = 330;
constexpr int kGridTop = 120;

}  // namespace

Form7::Form7(QWidget* parent) : QWidget(parent) {
  ui::taskWindow(this, QStringLiteral("Form7"), QStringLiteral("新广告投入"));

  options_ = new QButtonGroup(this);
  const int count = state::program().CompanyCount;
  for (int i = 0; i < kOptions; ++i) {
    auto* option = new QRadioButton(QStringLiteral("U%1").arg(i + 1), this);
    option->setObjectName(QStringLiteral("Option1_%1").arg(i));
    ui::hoverCaption(option);
    option->setFont(ui::pointFont(font(), 14, true));
    option->setGeometry(40, 24 + i * 36, 100, 32);
    // Slots at or beyond the program's company count stay hidden, so with a count of 3 only U1 to
    // U3 can be chosen.
    option->setVisible(i < count);
    options_->addButton(option, i);
    Option1[static_cast<size_t>(i)] = option;
  }
  // The id given at addButton is the slot index, so idClicked passes straight into Option1.
  connect(options_, &QButtonGroup::idClicked, this, [this](int i) { Option1_Click(i); });

  // The heading reads as one line: U3公司第2年度广告费.
  const QFont heading = ui::pointFont(font(), 22, true);
  Label2 = ui::label(this, "Label2", {}, {});
  Label3 = ui::label(this, "Label3", {}, {});
  Label1 = ui::label(this, "Label1", QStringLiteral("年度广告费"), {});
  // The three labels share one font so they read as one line; showGrid sets their places.
  for (QLabel* l : {Label2, Label3, Label1}) l->setFont(heading);

  Grid1 = new QTableWidget(this);
  Grid1->setObjectName("Grid1");
  Grid1->setFont(ui::pointFont(font(), 14));
  Grid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Grid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Grid1Adapter = new ui::GridAdapter(Grid1);

  Command2 = ui::button(this, "Command2", QStringLiteral("提 交"), {});
  // Who has handed in what this year, under the grid and its button.
  if (QWidget* strip = ui::createPanel(QStringLiteral("SubmissionStrip"), this))
    strip->setGeometry(kGridLeft, kGridTop + 380, 520, 84);
  Command2->setFont(ui::pointFont(font(), 14, true));
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

  // With no companies the grid is still initialised and laid out, but company_ stays empty, so
  // Command2_Click returns at once.
  if (count > 0) {
    Option1[0]->setChecked(true);
    Option1_Click(0);
  } else {
    广告表初始化(grid_);
    showGrid();
  }
}

void Form7::Option1_Click(int index) {
  QRadioButton* option = Option1[static_cast<size_t>(index)];
  // Checking here makes a call from code, such as the constructor's, look the same as a click.
  option->setChecked(true);
  company_ = option->text().toStdString();
  const std::string& year = state::program().CurrentYear;
  Label2->setText(ui::text(company_) + QStringLiteral("公司第"));
  Label3->setText(ui::text(year));
  广告表初始化(grid_);
  // loaded_ is cleared before the read so that a failed read never leaves the previous company's
  // amounts as the basis for comparison.
  loaded_ = {};
  try {
    ui::BusyCursor busy;
    loaded_ = 数据分布(state::program().connection(), grid_, company_, year);
  } catch (const std::exception& e) {
    ui::prompter().message(this, QStringLiteral("广告费读取失败: ") + ui::text(e.what()), ui::Icon::Exclamation);
  }
  showGrid();
}

void Form7::showGrid() {
  Grid1Adapter->bind(&grid_);
  const QFont amount = ui::pointFont(Grid1->font(), kAmountPointSize);
  // Row 0 and column 0 keep the grid's own font; only cells from (1,1) on get the larger amount
  // font.
  for (int r = 1; r < grid_.rows(); ++r)
    for (int c = 1; c < grid_.columns(); ++c) Grid1->item(r, c)->setFont(amount);
  // The grid is sized to the exact total of its rows and columns plus the frame on both sides,
  // because its scroll bars are turned off.
  int width = 2 * Grid1->frameWidth(), height = 2 * Grid1->frameWidth();
  for (int c = 0; c < Grid1->columnCount(); ++c) width += Grid1->columnWidth(c);
  for (int r = 0; r < Grid1->rowCount(); ++r) height += Grid1->rowHeight(r);
  Grid1->setGeometry(kGridLeft, kGridTop, width, height);

  // The heading over the grid, its three parts side by side.
  int x = kGridLeft;
  for (QLabel* l : {Label2, Label3, Label1}) {
    l->adjustSize();
    l->move(x, kGridTop - l->height() - 24);
    x += l->width();
  }
  // The button is right-aligned with the grid, 24 pixels below it.
  Command2->setGeometry(kGridLeft + width - 130, kGridTop + height + 24, 130, 44);
}

void Form7::Command2_Click() {
  // An edit still open in a cell is committed first, so that it is part of what is submitted.
  Grid1Adapter->commitEdit();
  if (company_.empty()) return;
  while (true) {
    std::optional<AdvertisingChanged> changed;
    // AdvertisingChanged is caught inside the lambda, so this method handles it instead of it
    // being reported as a failure.
    const bool submitted = ui::runAction(
        this, QStringLiteral("广告费提交失败: "),
        [&] {
          try {
            submitAdvertising(state::program().connection(), grid_, company_, state::program().CurrentYear, &loaded_);
          } catch (const AdvertisingChanged& e) {
            changed = e;
          }
        },
        ui::Icon::Critical);
    if (!changed) {
      if (submitted) ui::prompter().message(this, ui::text(kAdvertisingSubmitted), ui::Icon::Information);
      return;
    }
    // A company's program wrote amounts meanwhile: they are kept and shown, and the teacher decides.
    takeChangedAmounts(grid_, *changed);
    // The next pass compares against the amounts found stored now, not the ones first loaded.
    loaded_ = changed->stored;
    showGrid();
    // If the teacher declines, the window keeps the merged grid without submitting it.
    if (!ui::prompter().question(this, ui::text(changedElsewhereQuestion(company_, *changed)))) return;
  }
}

}  // namespace meeting
