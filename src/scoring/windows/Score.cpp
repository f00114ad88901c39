/*
 * Edits and saves one company's final score: a four-column grid of score items built from the
 * program-wide rules, with the total shown beside a formula built with the final equity. The
 * constructor builds the grid, binds it, overlays any saved values for the company and computes
 * the total; every cell edit recomputes it through 分值计算. Command2_Click saves grid and total and
 * sets handedBack_, which open returns once the modal window closes.
 */
#include "scoring/windows/Score.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "scoring/FinalScore.h"
#include "state/ProgramState.h"
#include "ui/BusyCursor.h"
#include "ui/Fonts.h"
#include "ui/GridAdapter.h"
#include "ui/Prompter.h"
#include "ui/Text.h"
#include "ui/Widgets.h"

namespace scoring {

namespace {

// Within a screen of 1024 × 768 with its title bar.
constexpr int kWidth = 620;
constexpr int kHeight = 676;
constexpr int kRowHeight = 19;
// Column 0 wide, the other three narrow (pixels).
constexpr int kColumnWidths[kScoreColumns] = {200, 110, 90, 90};

}  // namespace

Score::Score(std::string company, std::string finalEquity, QWidget* parent)
    : QDialog(parent), company_(std::move(company)), finalEquity_(std::move(finalEquity)) {
  ui::fixedDialog(this, "Score", QStringLiteral("比赛最终成绩"), kWidth, kHeight);

  auto* heading = ui::label(this, "Label1", QStringLiteral("公司分数细节"), QRect(20, 14, 300, 30));
  heading->setFont(ui::pointFont(heading->font(), 14, true));
  Label2 = ui::label(this, "Label2", ui::text(company_), QRect(kWidth - 220, 6, 200, 40));
  ui::setHeadingLook(Label2, 22);
  Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  Grid1 = new QTableWidget(this);
  Grid1->setObjectName("Grid1");
  Grid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Grid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Grid1Adapter = new ui::GridAdapter(Grid1);
  grid_ = scoreGrid(scoreRules());
  // The grid keeps sizes at 15 units per pixel, so column 0 is stored as 3000.
  for (int c = 0; c < kScoreColumns; ++c) grid_.columnWidths[c] = kColumnWidths[c] * 15;
  for (int r = 0; r < kScoreRows; ++r) grid_.rowHeights[r] = kRowHeight * 15;
  const int gridWidth = kColumnWidths[0] + kColumnWidths[1] + kColumnWidths[2] + kColumnWidths[3];
  // Example: 200 + 110 + 90 + 90 gives 490 pixels of columns; the 2 extra pixels leave room for
  // the frame, and with both scroll bars off every row has to fit in this height.
  Grid1->setGeometry(20, 50, gridWidth + 2, kScoreRows * kRowHeight + 2);
  // Only cells that canEditScoreCell accepts open an editor.
  Grid1Adapter->beforeEdit = [](int row, int column) { return canEditScoreCell(row, column); };
  connect(Grid1Adapter, &ui::GridAdapter::cellEdited, this, [this] { 分值计算(); });

  const int below = 50 + kScoreRows * kRowHeight + 8;
  Label3 = ui::label(this, "Label3", ui::text(kScoreLegend), QRect(20, below, 520, 24));
  Label13 = ui::label(this, "Label13", QString(), QRect(20, below + 30, 90, 28));
  const QFont totalFont = ui::pointFont(Label13->font(), 14, true);
  Label13->setFont(totalFont);
  Label13->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label13->setStyleSheet(QStringLiteral("color: red;"));
  Label5 = ui::label(this, "Label5", QStringLiteral("="), QRect(116, below + 30, 20, 28));
  Label5->setFont(totalFont);
  Label6 = ui::label(this, "Label6", ui::text(finalEquity_), QRect(140, below + 30, kWidth - 140 - 140, 28));
  Command2 = ui::button(this, "Command2", QStringLiteral("提 交"), QRect(kWidth - 130, below + 27, 110, 34));
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

  Grid1Adapter->bind(&grid_);
  try {
    ui::BusyCursor busy;
    // Binding comes first so the saved values land in the bound grid; a failed read keeps the rule
    // values and the window stays open.
    loadSavedScore(state::program().connection(), grid_, company_);
  } catch (const std::exception& e) {
    ui::prompter().message(this, QStringLiteral("分数读取失败: ") + ui::text(e.what()), ui::Icon::Exclamation);
  }
  分值计算();
}

void Score::分值计算() {
  // total_ keeps the last computed total so a save writes the same value the label shows.
  ScoreResult result = scoring::分值计算(grid_, finalEquity_);
  total_ = result.total;
  Label13->setText(ui::text(result.total));
  Label6->setText(ui::text(result.formula));
  Grid1Adapter->refresh();
}

void Score::Command2_Click() {
  // A cell still being edited is committed and counted before the total is saved.
  Grid1Adapter->commitEdit();
  分值计算();
  try {
    ui::BusyCursor busy;
    saveScore(state::program().connection(), grid_, total_, company_);
  } catch (const std::exception& e) {
    ui::prompter().message(this, QStringLiteral("分数保存失败: ") + ui::text(e.what()), ui::Icon::Exclamation);
    // A failed save leaves handedBack_ unset and the window open, so the user can retry or close
    // with nothing handed back.
    return;
  }
  handedBack_ = total_;
  ui::prompter().message(this, ui::text(kScoreSaved));
  accept();
}

std::optional<std::string> Score::open(QWidget* parent, const std::string& company, const std::string& finalEquity) {
  Score window(company, finalEquity, parent);
  window.setWindowModality(Qt::ApplicationModal);
  ui::CenterAndShow(&window);
  // exec blocks until the window closes; handedBack is read from the stack object before it is
  // destroyed.
  window.exec();
  return window.handedBack();
}

}  // namespace scoring
