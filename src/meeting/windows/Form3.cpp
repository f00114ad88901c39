/*
 * Builds and drives the order-issuing window. Product tabs and market buttons choose what the
 * board shows: a ranking list with last year's leader, four pass lines, and either eight order
 * cards under click-away covers or a scrolling order list. Each change first asks whether typed
 * codes may be lost. 全部数据展示 then reads a BoardView into view_, chooses cards or list, keeps the
 * stored codes in loadedCodes_, and lets showBoard bind every grid to view_ and cardGrids_. 取单
 * saves the typed codes, and 排名计算 recomputes last year's ranking before a reload.
 */
#include "meeting/windows/Form3.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTableWidget>
#include <algorithm>

#include "core/Codes.h"
#include "core/Text.h"
#include "state/ProgramState.h"
#include "ui/Action.h"
#include "ui/BusyCursor.h"
#include "ui/Fonts.h"
#include "ui/GridAdapter.h"
#include "ui/Prompter.h"
#include "ui/SubmissionStrip.h"
#include "ui/TaskWindow.h"
#include "ui/Text.h"
#include "ui/Widgets.h"
#include "ui/WindowRegistry.h"

namespace meeting {

namespace {

// Laid out for a projector of 1024 × 768: everything within 1024 pixels across and within the
// main window's task area down.
constexpr int kTop = 44;         // under the product tabs
// Four cards of 152 pixels with gaps of 4 end at 290 + 3 × 156 + 152 = 910, just left of the
// buttons at 916.
constexpr int kCardsLeft = 290;  // the card area, also the order list's place
constexpr int kCardsWidth = 620;
constexpr int kCardsHeight = 420;
constexpr int kCardWidth = 152;
constexpr int kCardGap = 4;
constexpr int kCardNumberHeight = 18;
constexpr int kRightLeft = 916;  // market and action buttons
constexpr int kRightWidth = 100;
// The four pass lines stack from 492 in steps of 27 and end at 600; kPassColours gives them red,
// blue, red, blue in pass order.
constexpr int kPassTop = 492;
constexpr int kPassHeight = 27;

const QColor kPassColours[kPassCount] = {Qt::red, Qt::blue, Qt::red, Qt::blue};

// Rows from `first` on, and columns from `firstColumn` on, get a larger type.
void setRowsPointSize(QTableWidget* table, int first, int points, int firstColumn = 0) {
  const QFont f = ui::pointFont(table->font(), points);
  for (int r = first; r < table->rowCount(); ++r)
    for (int c = firstColumn; c < table->columnCount(); ++c)
      if (auto* item = table->item(r, c)) item->setFont(f);
}

// A card's values in large type, its captions a little smaller. A value too long for the card at
// that size (9K + 14K) takes a smaller type instead of being cut.
void setCardFonts(QTableWidget* card) {
  constexpr int kPadding = 8;
  // Every column from row 1 gets 12 points first, and the loop then raises column 1 to 14 and
  // shrinks it as needed. Row 0, the card's header row with the order number, keeps the table's
  // own type.
  setRowsPointSize(card, 1, 12);
  for (int r = 1; r < card->rowCount(); ++r) {
    QTableWidgetItem* item = card->item(r, 1);
    if (!item) continue;
    QFont f = ui::pointFont(card->font(), 14);
    // Shrinks one point at a time until the text plus 8 pixels fits the value column, stopping at
    // 8 points even if it still does not fit.
    while (f.pointSize() > 8 && QFontMetrics(f).horizontalAdvance(item->text()) + kPadding > card->columnWidth(1))
      f.setPointSize(f.pointSize() - 1);
    item->setFont(f);
  }
}

// Every column of the ranking list as wide as its widest text (a heading may wrap onto two lines),
// the room left to the product's amounts, so that the amount deciding an order is never cut. Too
// little room for all of them takes a smaller type for the figures.
void fitRankingList(QTableWidget* list, int productColumn) {
  constexpr int kPadding = 10;
  int height = 0;
  // When the rows are taller than the inside of the frame, the vertical scroll bar will show, so
  // its width is kept out of the room. No horizontal bar is reserved, because table() turns it
  // off.
  for (int r = 0; r < list->rowCount(); ++r) height += list->rowHeight(r);
  const int inside = list->height() - 2 * list->frameWidth();
  const int room = list->width() - 2 * list->frameWidth() -
                   (height > inside ? list->verticalScrollBar()->sizeHint().width() : 0) - 1;
  // Tries 14 points down to 8. The first size whose columns fit is used, and 8 points is used
  // whatever width it needs.
  for (int points = 14; points >= 8; --points) {
    setRowsPointSize(list, 1, points);
    std::vector<int> widths(static_cast<size_t>(list->columnCount()), 0);
    for (int r = 0; r < list->rowCount(); ++r)
      for (int c = 0; c < list->columnCount(); ++c) {
        const QTableWidgetItem* item = list->item(r, c);
        if (!item || item->text().isEmpty()) continue;
        QString text = item->text();
        // A heading longer than three characters is measured at half its length rounded up, since
        // it wraps onto two lines: six characters count as three, and five also count as three.
        if (r == 0 && text.size() > 3) text = text.left((text.size() + 1) / 2);
        int& w = widths[static_cast<size_t>(c)];
        w = std::max(w, QFontMetrics(item->font()).horizontalAdvance(text) + kPadding);
      }
    int used = 0;
    for (int w : widths) used += w;
    // If the columns are too wide, a point smaller is tried. At 8 points the measured widths are
    // kept and may run past the room.
    if (used > room && points > 8) continue;
    // Leftover room goes wholly to the product column; with no room left, that column keeps its
    // measured width.
    widths[static_cast<size_t>(productColumn)] += std::max(0, room - used);
    for (int c = 0; c < list->columnCount(); ++c) list->setColumnWidth(c, widths[static_cast<size_t>(c)]);
    return;
  }
}

// Every table of the window is made here without a horizontal scroll bar, so column widths must
// fit inside the frame.
QTableWidget* table(QWidget* parent, const QString& name, const QRect& geometry) {
  auto* t = new QTableWidget(parent);
  t->setObjectName(name);
  t->setGeometry(geometry);
  t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return t;
}

}  // namespace

Form3::Form3(QWidget* parent) : QWidget(parent) {
  ui::taskWindow(this, QStringLiteral("Form3"), QStringLiteral("发放订单"));

  SSTab1 = new QTabBar(this);
  SSTab1->setObjectName("SSTab1");
  SSTab1->setFont(ui::pointFont(font(), 13, true));
  SSTab1->setExpanding(false);
  for (const auto& p : core::products()) SSTab1->addTab(ui::text(p) + QStringLiteral("产品"));
  SSTab1->setGeometry(8, 6, 600, 34);
  // Tab changes made by the code itself set switching_ around setCurrentIndex, so they neither ask
  // about typing nor reload the board.
  connect(SSTab1, &QTabBar::currentChanged, this, [this](int tab) {
    if (!switching_) SSTab1_Click(tab);
  });

  Grid2 = table(this, "Grid2", QRect(8, kTop, 274, 420));
  // Word wrap lets the ranking headings take the two lines that fitRankingList counts on; the list
  // itself is read-only.
  Grid2->setWordWrap(true);
  Grid2Adapter = new ui::GridAdapter(Grid2);
  Grid2->setEditTriggers(QAbstractItemView::NoEditTriggers);

  const QFont big = ui::pointFont(font(), 15, true);
  Label4 = ui::label(this, "Label4", QStringLiteral("市场领导者："), QRect(8, kTop + 424, 130, 26));
  // Shows 无 until a board is loaded; showBoard then puts the view's leader here.
  Label5 = ui::label(this, "Label5", ui::text(kNoLeader), QRect(138, kTop + 424, 140, 26));
  Label4->setFont(big);
  Label5->setFont(big);

  const char* passNames[kPassCount] = {"Label14", "Label17", "Label19", "Label20"};
  for (int k = 0; k < kPassCount; ++k) {
    const int y = kPassTop + k * kPassHeight;
    auto* caption = ui::label(this, QStringLiteral("passCaption_%1").arg(k + 1),
                              QStringLiteral("第%1次选单").arg(k + 1), QRect(8, y, 120, kPassHeight));
    caption->setFont(big);
    passCaptions[static_cast<size_t>(k)] = caption;
    // Each pass line runs from x 130 to the right edge of the buttons at 1016.
    QLabel* line = ui::label(this, passNames[k], {}, QRect(130, y, kRightLeft + kRightWidth - 130, kPassHeight));
    line->setFont(ui::pointFont(font(), 17, true));
    QPalette p = line->palette();
    p.setColor(QPalette::WindowText, kPassColours[k]);
    line->setPalette(p);
  }
  // The lines are looked up by the object names the loop gave them, in pass order.
  Label14 = findChild<QLabel*>("Label14");
  Label17 = findChild<QLabel*>("Label17");
  Label19 = findChild<QLabel*>("Label19");
  Label20 = findChild<QLabel*>("Label20");

  Label3 = ui::label(this, "Label3", {}, QRect(8, ui::kTaskAreaHeight - 24, ui::kTaskAreaWidth - 24, 22));
  Label3->setFont(ui::pointFont(font(), 11));
  // Label1 and Label2 stay hidden. They only hold the year and market texts from which Label3 and
  // the save message are built.
  Label1 = ui::label(this, "Label1", {}, {});
  Label2 = ui::label(this, "Label2", {}, {});
  Label1->hide();
  Label2->hide();

  for (int i = 0; i < kCardCount; ++i) {
    const size_t k = static_cast<size_t>(i);
    const int x = kCardsLeft + (i % 4) * (kCardWidth + kCardGap);
    // Card i sits in row i / 4 and column i % 4, so card 5 is at x 290 + 156 = 446 and y 44 + 212
    // = 256.
    const int y = kTop + (i / 4) * (kCardsHeight / 2 + 2);
    lblNo[k] = ui::label(this, QStringLiteral("lblNo_%1").arg(i), QString::number(i + 1),
                         QRect(x, y, kCardWidth, kCardNumberHeight));
    lblNo[k]->setAlignment(Qt::AlignCenter);
    lblNo[k]->setFont(ui::pointFont(font(), 11, true));
    TG1[k] = table(this, QStringLiteral("TG1_%1").arg(i),
                   QRect(x, y + kCardNumberHeight, kCardWidth, kCardsHeight / 2 - kCardNumberHeight - 2));
    TG1[k]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TG1Adapter[k] = new ui::GridAdapter(TG1[k]);
    // On a card, only column 1 of an editable field's row can be edited, and that row is the
    // company row.
    TG1Adapter[k]->beforeEdit = [](int row, int column) { return column == 1 && kOrderFields[row].editable; };
    // The cover button takes exactly the card's rectangle and hides the card until it is clicked.
    CMD[k] = ui::button(this, QStringLiteral("CMD_%1").arg(i), QStringLiteral("订单"), TG1[k]->geometry());
    CMD[k]->setFont(ui::pointFont(font(), 16, true));
    connect(CMD[k], &QPushButton::clicked, this, [this, i] { CMD_Click(i); });
  }

  // The order list shares the card area and is shown instead of the cards when they are not in
  // use.
  Grid1 = table(this, "Grid1", QRect(kCardsLeft, kTop, kCardsWidth, kCardsHeight));
  Grid1->setFont(ui::pointFont(font(), 12));
  Grid1Adapter = new ui::GridAdapter(Grid1);
  // In the list, only the company column can be edited.
  Grid1Adapter->beforeEdit = [](int, int column) { return kOrderFields[column].editable; };
  Grid1->hide();
  moreOrders = ui::label(this, "moreOrders", {}, QRect(kCardsLeft, kTop + kCardsHeight + 2, kCardsWidth, 22));
  moreOrders->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  moreOrders->setFont(ui::pointFont(font(), 12, true));
  moreOrders->setStyleSheet(QStringLiteral("color: #c00000;"));
  moreOrders->hide();
  // Scrolling, or a new scroll range, recounts the orders hidden below the list.
  connect(Grid1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { showMoreOrders(); });
  connect(Grid1->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { showMoreOrders(); });

  markets_ = new QButtonGroup(this);
  for (int k = 0; k < kMarkets; ++k) {
    // Market buttons are stacked 46 pixels apart, and each button's id in the group is its market
    // index.
    auto* b = ui::button(this, QStringLiteral("Option1_%1").arg(k), ui::text(core::markets()[k].name),
                         QRect(kRightLeft, kTop + k * 46, kRightWidth, 40));
    b->setCheckable(true);
    b->setFont(ui::pointFont(font(), 14, true));
    markets_->addButton(b, k);
    Option1[static_cast<size_t>(k)] = b;
  }
  connect(markets_, &QButtonGroup::idClicked, this, [this](int k) { Option1_Click(k); });
  Command2 = ui::button(this, "Command2", QStringLiteral("排名计算"), QRect(kRightLeft, kTop + 260, kRightWidth, 44));
  Command1 = ui::button(this, "Command1", QStringLiteral("取单"), QRect(kRightLeft, kTop + 316, kRightWidth, 44));
  // Who has handed in what this year, under the actions.
  if (QWidget* strip = ui::createPanel(QStringLiteral("SubmissionStrip"), this)) {
    strip->setGeometry(kRightLeft, kTop + 372, kRightWidth, ui::kTaskAreaHeight - 30 - (kTop + 372));
    if (auto* chips = dynamic_cast<ui::SubmissionStrip*>(strip)) chips->setColumns(2);
  }
  Command2->setFont(ui::pointFont(font(), 14, true));
  Command1->setFont(ui::pointFont(font(), 14, true));
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

  Label1->setText(QStringLiteral("第") + ui::text(state::program().CurrentYear) + QStringLiteral("年"));
  // The first load shows the first market and, through it, the first product tab.
  Option1_Click(0);
}

std::string Form3::market() const { return core::markets()[static_cast<size_t>(market_)].name; }
std::string Form3::product() const { return core::products()[static_cast<size_t>(tab_)]; }

void Form3::Option1_Click(int index) {
  // The group has already checked the clicked button, so a refusal checks the previous market's
  // button again.
  if (!mayDiscardTyping()) {
    Option1[static_cast<size_t>(market_)]->setChecked(true);
    return;
  }
  // A new market always starts at the first product. Clicking the current market also reloads,
  // since no check is made for an unchanged index.
  market_ = index;
  Option1[static_cast<size_t>(index)]->setChecked(true);
  Label2->setText(Option1[static_cast<size_t>(index)]->text() + QStringLiteral("市场"));
  switching_ = true;
  SSTab1->setCurrentIndex(0);
  switching_ = false;
  tab_ = 0;
  全部数据展示();
}

void Form3::SSTab1_Click(int tab) {
  // Reselecting the shown tab does nothing; a refusal puts the tab bar back on tab_ without a
  // reload.
  if (tab == tab_) return;
  if (!mayDiscardTyping()) {
    switching_ = true;
    SSTab1->setCurrentIndex(tab_);
    switching_ = false;
    return;
  }
  tab_ = tab;
  全部数据展示();
}

void Form3::全部数据展示() {
  const int companies = state::program().CompanyCount;
  try {
    // The busy cursor lives only for the read and is gone before any failure message appears.
    ui::BusyCursor busy;
    view_ = meeting::全部数据展示(state::program().connection(), state::program().CurrentYear, market(), product(),
                                  companies, random_);
  } catch (const std::exception& e) {
    // An empty board: nothing of another market or product can be saved under this one.
    view_ = BoardView{};
    // With no rows, not even a header, every loop from row 1 finds nothing, so no codes can be
    // saved.
    view_.orderList = core::TextGrid(0, kOrderColumns);
    ui::prompter().message(this, QStringLiteral("订单数据读取失败: ") + ui::text(e.what()), ui::Icon::Exclamation);
  }
  // Cards need both at most eight companies and at most eight orders, so six companies with nine
  // orders get the list.
  cards_ = boardUsesCards(companies, view_.orderList.rows() - 1);
  loadedCodes_.clear();
  // loadedCodes_ is the stored state: mayDiscardTyping compares typing against it, and showCover
  // marks taken orders by it.
  for (int r = 1; r < view_.orderList.rows(); ++r) loadedCodes_.push_back(view_.orderList.text(r, kOrderCompany));
  showBoard();
}

void Form3::showBoard() {
  Grid2Adapter->bind(&view_.rankingList);
  // Column 1 holds the product's advertising, which takes any spare width.
  fitRankingList(Grid2, 1);
  Label5->setText(ui::text(view_.leader));

  Grid1Adapter->bind(&view_.orderList);
  // Each market, product and year starts at its first order, with the first company cell
  // selected, wherever the list was scrolled before.
  if (view_.orderList.rows() > 1) Grid1Adapter->setCurrentCell(1, kOrderCompany);
  Grid1->scrollToTop();
  Grid1->horizontalScrollBar()->setValue(0);
  // The list is shown or hidden before counting, since showMoreOrders only counts while the cards
  // are off.
  Grid1->setVisible(!cards_);
  showMoreOrders();
  showCards();

  // The status line joins the tab's text, Label2's market and Label1's year, with ten spaces
  // between them.
  Label3->setText(QStringLiteral("目前产品：") + SSTab1->tabText(tab_) + QString(10, ' ') +
                  QStringLiteral("目前市场：") + Label2->text() + QString(10, ' ') + QStringLiteral("目前时间：") +
                  Label1->text());
  QLabel* lines[kPassCount] = {Label14, Label17, Label19, Label20};
  for (int k = 0; k < kPassCount; ++k) lines[k]->setText(ui::text(view_.passes[static_cast<size_t>(k)]));
}

// Orders below the list's last whole row, told under the list so that none is overlooked.
void Form3::showMoreOrders() {
  int below = 0;
  if (!cards_) {
    const int bottom = Grid1->viewport()->height();
    // Walks up from the last row and stops at the first row that ends inside the viewport; a row
    // only partly shown counts as below. With 12 orders and rows 1 to 8 whole, 4 are reported.
    for (int r = Grid1->rowCount() - 1; r >= 1; --r) {
      if (Grid1->rowViewportPosition(r) + Grid1->rowHeight(r) <= bottom) break;
      ++below;
    }
  }
  moreOrders->setText(QStringLiteral("下面还有%1张订单").arg(below));
  moreOrders->setVisible(below > 0);
}

// 图形化订单数据: every card covered again; a card per order when the cards are in use.
void Form3::showCards() {
  for (int i = 0; i < kCardCount; ++i) {
    const size_t k = static_cast<size_t>(i);
    // Card i shows order-list row i + 1 only when that row exists; the other cards get an empty
    // card and are hidden.
    const bool hasOrder = cards_ && i + 1 < view_.orderList.rows();
    cardGrids_[k] = hasOrder ? orderCard(view_.orderList, i + 1) : emptyOrderCard();
    TG1Adapter[k]->bind(&cardGrids_[k]);
    setCardFonts(TG1[k]);
    lblNo[k]->setText(QString::number(i + 1));
    // The numbers 1 to 8 show whenever the cards are in use, even over cards without an order.
    lblNo[k]->setVisible(cards_);
    TG1[k]->setVisible(hasOrder);
    CMD[k]->setVisible(hasOrder);
    if (hasOrder) showCover(i);
    // Raising keeps each cover above its card grid.
    CMD[k]->raise();
  }
}

// A card whose order a company has taken has a cover of its own, so the teacher sees at a glance
// which orders are still open.
void Form3::showCover(int i) {
  const size_t k = static_cast<size_t>(i);
  // Taken is read from the codes last loaded or saved, not from typing, so a card turns grey only
  // once its company is stored.
  const bool taken = i < static_cast<int>(loadedCodes_.size()) && !core::trim(loadedCodes_[k]).empty();
  CMD[k]->setText(ui::text(product()) + (taken ? QStringLiteral("订单\n已选") : QStringLiteral("订单")));
  CMD[k]->setProperty("taken", taken);
  CMD[k]->setStyleSheet(taken ? QStringLiteral("QPushButton { background: #b8b8b8; color: #505050; }") : QString());
}

void Form3::CMD_Click(int i) {
  const size_t k = static_cast<size_t>(i);
  // Only a card with an order number drops its cover, and it stays uncovered until showCards
  // rebuilds the cards.
  if (!cardGrids_[k].text(0, 1).empty()) CMD[k]->hide();
}

std::vector<std::string> Form3::typedCodes() {
  std::vector<std::string> codes;
  if (cards_) {
    // Open editors are committed first, so a code still being typed counts.
    for (int i = 0; i < kCardCount; ++i) TG1Adapter[static_cast<size_t>(i)]->commitEdit();
    // Order r's code is read from card r − 1; the order list itself is not updated here.
    for (int r = 1; r < view_.orderList.rows(); ++r)
      codes.push_back(cardGrids_[static_cast<size_t>(r - 1)].text(kCardCompanyRow, 1));
  } else {
    Grid1Adapter->commitEdit();
    for (int r = 1; r < view_.orderList.rows(); ++r) codes.push_back(view_.orderList.text(r, kOrderCompany));
  }
  return codes;
}

bool Form3::mayDiscardTyping() {
  // The comparison is exact text, so typing u1 over a stored U1 still asks.
  if (typedCodes() == loadedCodes_) return true;
  return ui::prompter().question(this, ui::text(kDiscardQuestion));
}

void Form3::Command1_Click() {
  const std::vector<std::string> codes = typedCodes();
  core::TextGrid& list = view_.orderList;
  const std::vector<std::string> companies = core::companyCodes(state::program().CompanyCount);
  // The typed codes go into the list first, because 取单 reads and normalizes the list's company
  // column.
  for (int r = 1; r < list.rows(); ++r) list.setText(r, kOrderCompany, codes[static_cast<size_t>(r - 1)]);
  const bool saved = ui::runAction(
      this, QStringLiteral("取单失败: "),
      [this, &list, &companies] { 取单(state::program().connection(), list, companies, cards_); }, ui::Icon::Critical);
  // On failure the list keeps the typed codes and loadedCodes_ is unchanged, so leaving the board
  // still asks before discarding them.
  if (!saved) return;
  // The board shows what is stored now: codes trimmed and in upper case.
  loadedCodes_.clear();
  for (int r = 1; r < list.rows(); ++r) {
    const std::string& code = list.text(r, kOrderCompany);
    loadedCodes_.push_back(code);
    if (cards_) {
      const size_t k = static_cast<size_t>(r - 1);
      // Each card's company cell is set from the saved list, so the card shows the trimmed,
      // upper-case code.
      cardGrids_[k].setText(kCardCompanyRow, 1, code);
      TG1Adapter[k]->refreshCell(kCardCompanyRow, 1);
      setCardFonts(TG1[k]);
      showCover(r - 1);
    }
  }
  Grid1Adapter->refresh();
  // The message joins the year label, for example 第3年, the market text and 选单完毕!.
  ui::prompter().message(this, Label1->text() + Label2->text() + QStringLiteral("选单完毕!"), ui::Icon::Information);
}

void Form3::Command2_Click() {
  // Asks first, because the reload after ranking replaces any typing.
  if (!mayDiscardTyping()) return;
  if (!ui::runAction(this, QStringLiteral("排名计算失败: "),
                     [] { 排名计算(state::program().connection(), state::program().CurrentYear); }))
    return;
  // The year label is set from CurrentYear again before the reload.
  Label1->setText(QStringLiteral("第") + ui::text(state::program().CurrentYear) + QStringLiteral("年"));
  全部数据展示();
  ui::prompter().message(this, ui::text(kRankingDone), ui::Icon::Information);
}

}  // namespace meeting
