/*
 * Builds the market order panel with fixed geometry: the grid on the left, a ten-row editor column
 * at x 575, the add, modify and delete buttons beneath it, and the search group below those. The
 * panel owns a MarketOrderMaintenance on the program's connection, and the grid shows that
 * object's Grid1 through Grid1Adapter. Every change runs through act, which turns a refusal or
 * another std::exception into a message and returns false. After an action, showGrid refreshes the
 * grid and both totals from the maintenance; search and reset also take the search button's
 * caption from it and scroll back to the top. A grid click fills the editor, and editorOrder reads
 * the editor back as texts.
 */
#include "orders/windows/MarketOrderPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "core/Numeric.h"
#include "state/ProgramState.h"
#include "ui/GridAdapter.h"
#include "ui/Prompter.h"
#include "ui/Text.h"
#include "ui/Widgets.h"

namespace orders {

namespace {

// Left edge of the editor column: the captions start here and the fields 60 px further right.
constexpr int kEditorLeft = 575;
// Vertical distance between editor rows: row n sits at y = n * 30, so row 9 is at y 270.
constexpr int kRowStep = 30;

QLineEdit* lineEdit(QWidget* parent, const char* name, int row) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  // Each field is 200 px wide and starts at x 635, leaving room for the 58 px caption at x 575.
  edit->setGeometry(kEditorLeft + 60, row * kRowStep, 200, 26);
  return edit;
}

QComboBox* comboBox(QWidget* parent, const char* name, int row, const QStringList& items) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->setEditable(true);  // typed text besides the list
  combo->addItems(items);
  combo->setGeometry(kEditorLeft + 60, row * kRowStep, 200, 26);
  return combo;
}

void clear(QComboBox* combo) {
  // Leaves no item selected and no typed text, so editorOrder reads the field as an empty string.
  combo->setCurrentIndex(-1);
  combo->clearEditText();
}

std::string textOf(const QLineEdit* edit) { return edit->text().toStdString(); }
// For an editable combo, currentText is the edit field's text, so a value typed outside the list
// is read too.
std::string textOf(const QComboBox* combo) { return combo->currentText().toStdString(); }

}  // namespace

// The maintenance object is built from state::program() in the initializer, so the program state
// must exist before the panel is created.
MarketOrderPanel::MarketOrderPanel(QWidget* parent) : QWidget(parent), maintenance_(state::program().connection()) {
  setObjectName("Frame3_2");
  Grid1 = new QTableWidget(this);
  Grid1->setObjectName("Grid1");
  Grid1->setGeometry(0, 0, 560, 540);
  Grid1Adapter = new ui::GridAdapter(Grid1);
  Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid1->verticalHeader()->setDefaultSectionSize(22);  // rows as dense as the texts allow

  ui::label(this, {}, QStringLiteral("数量合计"), QRect(0, 548, 64, 24));
  V数量合计 = ui::label(this, "V数量合计", {}, QRect(66, 548, 110, 24));
  ui::label(this, {}, QStringLiteral("总额合计"), QRect(190, 548, 64, 24));
  V总额合计 = ui::label(this, "V总额合计", {}, QRect(256, 548, 130, 24));

  const char* captions[] = {"订单号", "产品", "数量", "单价", "总额", "账期", "交货", "认证", "市场", "年度"};
  // Ten captions, one per editor row, in the same row order as the fields created below.
  for (int row = 0; row < 10; ++row)
    ui::label(this, {}, ui::text(captions[row]), QRect(kEditorLeft, row * kRowStep, 58, 26));
  Text1 = lineEdit(this, "Text1", 0);
  Combo1 = comboBox(this, "Combo1", 1, {"P1", "P2", "P3", "P4"});
  Text2 = lineEdit(this, "Text2", 2);
  Text3 = lineEdit(this, "Text3", 3);
  Text4 = lineEdit(this, "Text4", 4);
  Text5 = lineEdit(this, "Text5", 5);
  Combo6 = comboBox(this, "Combo6", 6, {QStringLiteral("1季度"), QStringLiteral("1-2季度"), QStringLiteral("1-3季度")});
  Check1 = new QCheckBox(QStringLiteral("ISO9000"), this);
  Check1->setObjectName("Check1");
  Check1->setGeometry(kEditorLeft + 60, 7 * kRowStep, 95, 26);
  Check2 = new QCheckBox(QStringLiteral("ISO14000"), this);
  Check2->setObjectName("Check2");
  Check2->setGeometry(kEditorLeft + 160, 7 * kRowStep, 100, 26);
  Combo2 = comboBox(this, "Combo2", 8,
                    {QStringLiteral("本地"), QStringLiteral("区域"), QStringLiteral("国内"), QStringLiteral("亚洲"),
                     QStringLiteral("国际")});
  Combo3 = comboBox(this, "Combo3", 9, {"1", "2", "3", "4", "5", "6"});

  // The buttons sit at y 306, just below the last editor row (270 + 26), at 92 px steps.
  AddButton = ui::button(this, "AddButton", QStringLiteral("添加"), QRect(kEditorLeft, 306, 84, 30));
  ModifyButton = ui::button(this, "ModifyButton", QStringLiteral("修改"), QRect(kEditorLeft + 92, 306, 84, 30));
  DeleteButton = ui::button(this, "DeleteButton", QStringLiteral("删除"), QRect(kEditorLeft + 184, 306, 84, 30));

  auto* searchBox = new QGroupBox(QStringLiteral("条件检索"), this);
  searchBox->setGeometry(kEditorLeft, 346, 280, 226);
  ui::label(searchBox, {}, QStringLiteral("分类"), QRect(10, 26, 40, 26));
  Combo4 = new QComboBox(searchBox);
  Combo4->setObjectName("Combo4");
  Combo4->setGeometry(52, 26, 120, 26);
  // The categories are added before the change signal is connected, so filling the box triggers no
  // chooseCategory call.
  for (const auto& category : MarketOrderMaintenance::categories()) Combo4->addItem(ui::text(category));
  ui::label(searchBox, {}, QStringLiteral("条件"), QRect(10, 58, 40, 26));
  List1 = new QListWidget(searchBox);
  List1->setObjectName("List1");
  List1->setGeometry(52, 58, 120, 158);
  SearchButton =
      ui::button(searchBox, "SearchButton", ui::text(MarketOrderMaintenance::kFirstSearch), QRect(180, 58, 92, 30));
  ResetButton = ui::button(searchBox, "ResetButton", QStringLiteral("重置"), QRect(180, 96, 92, 30));

  // Only the row is passed on; which column was clicked does not matter.
  connect(Grid1Adapter, &ui::GridAdapter::cellClicked, this, [this](int row, int) { Grid1_Click(row); });
  connect(AddButton, &QPushButton::clicked, this, [this] { add(); });
  connect(ModifyButton, &QPushButton::clicked, this, [this] { modify(); });
  connect(DeleteButton, &QPushButton::clicked, this, [this] { remove(); });
  connect(Combo4, &QComboBox::currentIndexChanged, this, [this] { chooseCategory(); });
  connect(SearchButton, &QPushButton::clicked, this, [this] { search(); });
  connect(ResetButton, &QPushButton::clicked, this, [this] { reset(); });

  // Called once by hand because the signal was connected after the box was filled; this fills
  // List1 for the first category before the adapter is bound to the maintenance grid.
  chooseCategory();
  Grid1Adapter->bind(&maintenance_.Grid1);
}

bool MarketOrderPanel::act(const std::function<void()>& action) {
  try {
    action();
    return true;
  } catch (const MaintenanceRefusal& e) {
    ui::prompter().message(this, ui::text(e.what()), ui::Icon::Information, ui::text(e.title));
  } catch (const std::exception& e) {
    // Any other std::exception, such as a database error, is shown with an exclamation icon and no
    // title.
    ui::prompter().message(this, ui::text(e.what()), ui::Icon::Exclamation);
  }
  return false;
}

void MarketOrderPanel::showGrid() {
  Grid1Adapter->refresh();
  // Both totals come from the maintenance object and are formatted by core::formatNumber.
  V数量合计->setText(ui::text(core::formatNumber(maintenance_.quantityTotal())));
  V总额合计->setText(ui::text(core::formatNumber(maintenance_.amountTotal())));
}

void MarketOrderPanel::open() {
  右侧初始化();
  maintenance_.左侧初始化();
  // A load failure is shown by act but does not stop the grid from being refreshed below.
  act([this] { maintenance_.载入订单数据(); });
  showGrid();
}

void MarketOrderPanel::右侧初始化() {
  for (auto* edit : {Text1, Text2, Text3, Text4, Text5}) edit->clear();
  for (auto* combo : {Combo1, Combo2, Combo3, Combo6}) clear(combo);
  Check1->setChecked(false);
  Check2->setChecked(false);
}

void MarketOrderPanel::Grid1_Click(int row) {
  auto order = maintenance_.select(row);
  // An empty result (for example a click outside the order rows) leaves the editor untouched.
  if (!order) return;
  // Cleared first, so the combos have no list item selected before their edit text is set.
  右侧初始化();
  Text1->setText(ui::text(order->number));
  Combo1->setEditText(ui::text(order->product));
  Text2->setText(ui::text(order->quantity));
  Text3->setText(ui::text(order->price));
  Text4->setText(ui::text(order->total));
  Text5->setText(ui::text(order->term));
  Combo6->setEditText(ui::text(order->delivery));
  Combo2->setEditText(ui::text(order->market));
  Combo3->setEditText(ui::text(order->year));
  Check1->setChecked(order->iso9000);
  Check2->setChecked(order->iso14000);
}

MarketOrder MarketOrderPanel::editorOrder() const {
  MarketOrder o;
  o.number = textOf(Text1);
  o.product = textOf(Combo1);
  o.quantity = textOf(Text2);
  o.price = textOf(Text3);
  o.total = textOf(Text4);
  o.term = textOf(Text5);
  o.delivery = textOf(Combo6);
  o.market = textOf(Combo2);
  o.year = textOf(Combo3);
  o.iso9000 = Check1->isChecked();
  o.iso14000 = Check2->isChecked();
  return o;
}

void MarketOrderPanel::add() {
  // On failure act has already shown the message, and the grid is not refreshed.
  if (!act([this] { maintenance_.add(editorOrder()); })) return;
  showGrid();
  ui::prompter().message(this, ui::text(MarketOrderMaintenance::kAdded), ui::Icon::Information);
}

void MarketOrderPanel::modify() {
  if (!act([this] { maintenance_.modify(editorOrder()); })) return;
  // The order number never changes: the box shows the selected order's number again.
  Text1->setText(ui::text(maintenance_.selectedNumber()));
  showGrid();
  ui::prompter().message(this, ui::text(MarketOrderMaintenance::kModified), ui::Icon::Information);
}

void MarketOrderPanel::remove() {
  const std::string number = textOf(Text1);
  // An empty order number stops before the question and before the maintenance is called.
  if (number.empty()) {
    ui::prompter().message(this, ui::text(MarketOrderMaintenance::kNoOrder), ui::Icon::Information,
                           ui::text(MarketOrderMaintenance::kIncompleteTitle));
    return;
  }
  if (!ui::prompter().question(this, ui::text(MarketOrderMaintenance::kDeleteQuestion))) return;
  const bool removed = act([this, &number] { maintenance_.remove(number); });
  // The grid is refreshed whether or not the removal worked; only the success message depends on
  // it.
  showGrid();
  if (!removed) return;
  ui::prompter().message(this, ui::text(MarketOrderMaintenance::kDeleted), ui::Icon::Information);
}

void MarketOrderPanel::chooseCategory() {
  List1->clear();
  for (const auto& value :
       MarketOrderMaintenance::categoryValues(Combo4->currentText().toStdString(), state::program().YearCount))
    List1->addItem(ui::text(value));
}

void MarketOrderPanel::search() {
  // With no list item selected, the search gets an empty value.
  const std::string value = List1->currentItem() ? List1->currentItem()->text().toStdString() : std::string();
  const std::string category = Combo4->currentText().toStdString();
  // The editor is cleared only when the search succeeded; the caption, grid and scroll position
  // are updated either way.
  if (act([&] { maintenance_.search(category, value); })) 右侧初始化();
  SearchButton->setText(ui::text(maintenance_.searchCaption()));
  showGrid();
  showFromTheTop();
}

void MarketOrderPanel::reset() {
  右侧初始化();
  // The editor is cleared before the reset runs, so it is empty even when the reset fails.
  act([this] { maintenance_.reset(); });
  SearchButton->setText(ui::text(maintenance_.searchCaption()));
  showGrid();
  showFromTheTop();
}

// A new list starts at its first order with nothing selected, wherever the last one was scrolled.
void MarketOrderPanel::showFromTheTop() {
  Grid1->clearSelection();
  Grid1->setCurrentItem(nullptr);
  Grid1->scrollToTop();
}

}  // namespace orders
