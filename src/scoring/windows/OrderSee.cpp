/*
 * Shows one company's orders of one year in a single-tab grid, with a read-only detail panel for
 * the clicked row and help lines below. Loading waits for the first show: showEvent runs
 * filterClick with the opening filter, and filterClick reloads grid_ from the database, rebinds
 * the adapter and empties the detail boxes. Grid3_Click reads the clicked row of grid_ through
 * orderDetails, so the panel always describes the grid that is currently bound.
 */
#include "scoring/windows/OrderSee.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "state/ProgramState.h"
#include "ui/BusyCursor.h"
#include "ui/Fonts.h"
#include "ui/GridAdapter.h"
#include "ui/Prompter.h"
#include "ui/Text.h"
#include "ui/Widgets.h"

namespace scoring {

OrderSee::OrderSee(std::string company, int year, OrderFilter opening, QWidget* parent)
    : QDialog(parent), company_(std::move(company)), year_(year), opening_(opening) {
  ui::fixedDialog(this, "OrderSee", QStringLiteral("企业查阅业务"), 980, 610);
  Label1 = ui::label(this, "Label1", QStringLiteral("订单查阅业务"), QRect(12, 8, 560, 34));
  ui::setHeadingLook(Label1, 15);

  Command1 = ui::button(this, "Command1", QStringLiteral("未交付订单"), QRect(470, 10, 100, 30));
  Command2 = ui::button(this, "Command2", QStringLiteral("已交付订单"), QRect(575, 10, 100, 30));
  Command3 = ui::button(this, "Command3", QStringLiteral("违约订单"), QRect(680, 10, 100, 30));
  Command4 = ui::button(this, "Command4", QStringLiteral("全部订单"), QRect(630, 10, 100, 30));
  // Only Command4 stays visible, so after the first load a user can switch to all orders but not
  // to the other filters.
  Command1->hide();
  Command2->hide();
  Command3->hide();
  connect(Command1, &QPushButton::clicked, this, [this] { filterClick(OrderFilter::Undelivered); });
  connect(Command2, &QPushButton::clicked, this, [this] { filterClick(OrderFilter::Delivered); });
  connect(Command3, &QPushButton::clicked, this, [this] { filterClick(OrderFilter::Defaulted); });
  connect(Command4, &QPushButton::clicked, this, [this] { filterClick(OrderFilter::All); });

  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName("SSTab1");
  SSTab1->setGeometry(10, 48, 786, 420);
  auto* page = new QWidget();
  Grid3 = new QTableWidget(page);
  Grid3->setObjectName("Grid3");
  Grid3->setGeometry(4, 4, 772, 378);
  Grid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SSTab1->addTab(page, QString());
  Grid3Adapter = new ui::GridAdapter(Grid3);
  // Clicks are reported by grid row; the column is ignored because the whole row describes one
  // order.
  connect(Grid3Adapter, &ui::GridAdapter::cellClicked, this, [this](int r, int) { Grid3_Click(r); });

  // The detail panel at the right.
  const char* const captions[kDetails] = {"订单号",   "产品",   "数量", "总额", "账期",
                                          "到期时间", "交货期", "认证", "认证"};
  ui::label(this, "Label5", QStringLiteral("订单详细"), QRect(806, 52, 160, 26))
      ->setStyleSheet(QStringLiteral("font-weight: bold; color: #1c3e6d;"));
  // Caption and box i share a row 38 pixels apart starting at y 84, so the ninth pair sits at y
  // 388; box i gets the object name Text(i+1).
  for (int i = 0; i < kDetails; ++i) {
    ui::label(this, QStringLiteral("Label4_%1").arg(i), ui::text(captions[i]), QRect(806, 84 + i * 38, 60, 28));
    Text[i] = new QLineEdit(this);
    Text[i]->setObjectName(QStringLiteral("Text%1").arg(i + 1));
    Text[i]->setReadOnly(true);
    Text[i]->setGeometry(866, 84 + i * 38, 104, 28);
  }

  // Rules on delivery and penalties.
  const auto& help = orderHelpTexts();
  for (size_t i = 0; i < help.size(); ++i) {
    auto* label = ui::label(this, QStringLiteral("Label6_%1").arg(i + 2), ui::text(help[i]),
                            QRect(14, 476 + int(i) * 24, 950, 22));
    // The first two help lines keep the default indent, the third has none and every later one is
    // indented 24 pixels.
    if (i >= 2) label->setIndent(i == 2 ? 0 : 24);
  }
  // The penalty line goes one line below the last help line.
  penaltyLabel = ui::label(this, "Label6_6", ui::text(penaltyText()), QRect(38, 476 + int(help.size()) * 24, 926, 22));
}

void OrderSee::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Later shows keep whatever filter is current instead of reloading.
  if (opened_) return;
  opened_ = true;
  filterClick(opening_);
}

void OrderSee::filterClick(OrderFilter filter) {
  SSTab1->setTabText(0, QString::fromUtf8(filterCaption(filter)));
  try {
    ui::BusyCursor busy;
    grid_ = LoadCompanyOrders(state::program().connection(), company_, std::to_string(year_), filter);
  } catch (const std::exception& e) {
    // The empty grid is still bound below, so rows of an earlier load do not stay on screen after
    // a failure.
    grid_ = core::TextGrid();
    ui::prompter().message(this, QStringLiteral("订单查阅失败: ") + QString::fromUtf8(e.what()), ui::Icon::Critical);
  }
  Grid3Adapter->bind(&grid_);
  // The boxes may describe a row of the previous grid, so they are emptied on every reload.
  for (auto* box : Text) box->clear();
}

void OrderSee::Grid3_Click(int row) {
  // Example: with one fixed row and five rows, only rows 1 to 3 fill the panel; row 4 is the
  // totals row.
  if (row < grid_.fixedRows || row + 1 >= grid_.rows()) return;  // the heading and the totals row
  const OrderDetails d = orderDetails(grid_, row);
  const std::string values[kDetails] = {d.订单号,   d.产品,   d.数量,    d.总额,    d.账期,
                                        d.到期时间, d.交货期, d.iso9000, d.iso14000};
  for (int i = 0; i < kDetails; ++i) Text[i]->setText(ui::text(values[i]));
}

}  // namespace scoring
