#include "meeting/windows/Form3.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>

#include "core/Codes.h"
#include "state/ProgramState.h"
#include "ui/Action.h"
#include "ui/BusyCursor.h"
#include "ui/Fonts.h"
#include "ui/GridAdapter.h"
#include "ui/Prompter.h"
#include "ui/TaskWindow.h"
#include "ui/Text.h"
#include "ui/Widgets.h"

namespace meeting {

namespace {

// Laid out for a projector of 1024 × 768: everything within 1024 pixels across and within the
// main window's task area down.
constexpr int kTop = 44;         // under the product tabs
constexpr int kCardsLeft = 290;  // the card area, also the order list's place
constexpr int kCardsWidth = 620;
constexpr int kCardsHeight = 420;
constexpr int kCardWidth = 152;
constexpr int kCardGap = 4;
constexpr int kCardNumberHeight = 18;
constexpr int kRightLeft = 916;  // market and action buttons
constexpr int kRightWidth = 100;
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
  setRowsPointSize(card, 1, 12);
  for (int r = 1; r < card->rowCount(); ++r) {
    QTableWidgetItem* item = card->item(r, 1);
    if (!item) continue;
    QFont f = ui::pointFont(card->font(), 14);
    while (f.pointSize() > 8 && QFontMetrics(f).horizontalAdvance(item->text()) + kPadding > card->columnWidth(1))
      f.setPointSize(f.pointSize() - 1);
    item->setFont(f);
  }
}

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
  connect(SSTab1, &QTabBar::currentChanged, this, [this](int tab) {
    if (!switching_) SSTab1_Click(tab);
  });

  Grid2 = table(this, "Grid2", QRect(8, kTop, 274, 420));
  Grid2->setWordWrap(true);
  Grid2Adapter = new ui::GridAdapter(Grid2);
  Grid2->setEditTriggers(QAbstractItemView::NoEditTriggers);

  const QFont big = ui::pointFont(font(), 15, true);
  Label4 = ui::label(this, "Label4", QStringLiteral("市场领导者："), QRect(8, kTop + 424, 130, 26));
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
    QLabel* line = ui::label(this, passNames[k], {}, QRect(130, y, kRightLeft + kRightWidth - 130, kPassHeight));
    line->setFont(ui::pointFont(font(), 17, true));
    QPalette p = line->palette();
    p.setColor(QPalette::WindowText, kPassColours[k]);
    line->setPalette(p);
  }
  Label14 = findChild<QLabel*>("Label14");
  Label17 = findChild<QLabel*>("Label17");
  Label19 = findChild<QLabel*>("Label19");
  Label20 = findChild<QLabel*>("Label20");

  Label3 = ui::label(this, "Label3", {}, QRect(8, ui::kTaskAreaHeight - 24, ui::kTaskAreaWidth - 24, 22));
  Label3->setFont(ui::pointFont(font(), 11));
  Label1 = ui::label(this, "Label1", {}, {});
  Label2 = ui::label(this, "Label2", {}, {});
  Label1->hide();
  Label2->hide();

  for (int i = 0; i < kCardCount; ++i) {
    const size_t k = static_cast<size_t>(i);
    const int x = kCardsLeft + (i % 4) * (kCardWidth + kCardGap);
    const int y = kTop + (i / 4) * (kCardsHeight / 2 + 2);
    lblNo[k] = ui::label(this, QStringLiteral("lblNo_%1").arg(i), QString::number(i + 1),
                         QRect(x, y, kCardWidth, kCardNumberHeight));
    lblNo[k]->setAlignment(Qt::AlignCenter);
    lblNo[k]->setFont(ui::pointFont(font(), 11, true));
    TG1[k] = table(this, QStringLiteral("TG1_%1").arg(i),
                   QRect(x, y + kCardNumberHeight, kCardWidth, kCardsHeight / 2 - kCardNumberHeight - 2));
    TG1[k]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TG1Adapter[k] = new ui::GridAdapter(TG1[k]);
    TG1Adapter[k]->beforeEdit = [](int row, int column) { return column == 1 && kOrderFields[row].editable; };
    CMD[k] = ui::button(this, QStringLiteral("CMD_%1").arg(i), QStringLiteral("订单"), TG1[k]->geometry());
    CMD[k]->setFont(ui::pointFont(font(), 16, true));
    connect(CMD[k], &QPushButton::clicked, this, [this, i] { CMD_Click(i); });
  }

  Grid1 = table(this, "Grid1", QRect(kCardsLeft, kTop, kCardsWidth, kCardsHeight));
  Grid1->setFont(ui::pointFont(font(), 12));
  Grid1Adapter = new ui::GridAdapter(Grid1);
  Grid1Adapter->beforeEdit = [](int, int column) { return kOrderFields[column].editable; };
  Grid1->hide();

  markets_ = new QButtonGroup(this);
  for (int k = 0; k < kMarkets; ++k) {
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
  Command2->setFont(ui::pointFont(font(), 14, true));
  Command1->setFont(ui::pointFont(font(), 14, true));
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

  Label1->setText(QStringLiteral("第") + ui::text(state::program().CurrentYear) + QStringLiteral("年"));
  Option1_Click(0);
}

std::string Form3::market() const { return core::markets()[static_cast<size_t>(market_)].name; }
std::string Form3::product() const { return core::products()[static_cast<size_t>(tab_)]; }

void Form3::Option1_Click(int index) {
  if (!mayDiscardTyping()) {
    Option1[static_cast<size_t>(market_)]->setChecked(true);
    return;
  }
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
    ui::BusyCursor busy;
    view_ = meeting::全部数据展示(state::program().connection(), state::program().CurrentYear, market(), product(),
                                  companies, random_);
  } catch (const std::exception& e) {
    // An empty board: nothing of another market or product can be saved under this one.
    view_ = BoardView{};
    view_.orderList = core::TextGrid(0, kOrderColumns);
    ui::prompter().message(this, QStringLiteral("订单数据读取失败: ") + ui::text(e.what()), ui::Icon::Exclamation);
  }
  cards_ = boardUsesCards(companies, view_.orderList.rows() - 1);
  loadedCodes_.clear();
  for (int r = 1; r < view_.orderList.rows(); ++r) loadedCodes_.push_back(view_.orderList.text(r, kOrderCompany));
  showBoard();
}

void Form3::showBoard() {
  Grid2Adapter->bind(&view_.rankingList);
  setRowsPointSize(Grid2, 1, 14);
  Label5->setText(ui::text(view_.leader));

  Grid1Adapter->bind(&view_.orderList);
  Grid1->setVisible(!cards_);
  showCards();

  Label3->setText(QStringLiteral("目前产品：") + SSTab1->tabText(tab_) + QString(10, ' ') +
                  QStringLiteral("目前市场：") + Label2->text() + QString(10, ' ') + QStringLiteral("目前时间：") +
                  Label1->text());
  QLabel* lines[kPassCount] = {Label14, Label17, Label19, Label20};
  for (int k = 0; k < kPassCount; ++k) lines[k]->setText(ui::text(view_.passes[static_cast<size_t>(k)]));
}

// 图形化订单数据: every card covered again; a card per order when the cards are in use.
void Form3::showCards() {
  const QString caption = ui::text(product()) + QStringLiteral("订单");
  for (int i = 0; i < kCardCount; ++i) {
    const size_t k = static_cast<size_t>(i);
    const bool hasOrder = cards_ && i + 1 < view_.orderList.rows();
    cardGrids_[k] = hasOrder ? orderCard(view_.orderList, i + 1) : emptyOrderCard();
    TG1Adapter[k]->bind(&cardGrids_[k]);
    setCardFonts(TG1[k]);
    lblNo[k]->setText(QString::number(i + 1));
    lblNo[k]->setVisible(cards_);
    TG1[k]->setVisible(hasOrder);
    CMD[k]->setVisible(hasOrder);
    if (hasOrder) CMD[k]->setText(caption);
    CMD[k]->raise();
  }
}

void Form3::CMD_Click(int i) {
  const size_t k = static_cast<size_t>(i);
  if (!cardGrids_[k].text(0, 1).empty()) CMD[k]->hide();
}

std::vector<std::string> Form3::typedCodes() {
  std::vector<std::string> codes;
  if (cards_) {
    for (int i = 0; i < kCardCount; ++i) TG1Adapter[static_cast<size_t>(i)]->commitEdit();
    for (int r = 1; r < view_.orderList.rows(); ++r)
      codes.push_back(cardGrids_[static_cast<size_t>(r - 1)].text(kCardCompanyRow, 1));
  } else {
    Grid1Adapter->commitEdit();
    for (int r = 1; r < view_.orderList.rows(); ++r) codes.push_back(view_.orderList.text(r, kOrderCompany));
  }
  return codes;
}

bool Form3::mayDiscardTyping() {
  if (typedCodes() == loadedCodes_) return true;
  return ui::prompter().question(this, ui::text(kDiscardQuestion));
}

void Form3::Command1_Click() {
  const std::vector<std::string> codes = typedCodes();
  core::TextGrid& list = view_.orderList;
  for (int r = 1; r < list.rows(); ++r) list.setText(r, kOrderCompany, codes[static_cast<size_t>(r - 1)]);
  const bool saved = ui::runAction(
      this, QStringLiteral("取单失败: "),
      [&list] { 取单(state::program().connection(), list, core::companyCodes(state::program().CompanyCount)); },
      ui::Icon::Critical);
  if (!saved) return;
  // The board shows what is stored now: codes trimmed and in upper case.
  loadedCodes_.clear();
  for (int r = 1; r < list.rows(); ++r) {
    const std::string& code = list.text(r, kOrderCompany);
    loadedCodes_.push_back(code);
    if (cards_) {
      const size_t k = static_cast<size_t>(r - 1);
      cardGrids_[k].setText(kCardCompanyRow, 1, code);
      TG1Adapter[k]->refreshCell(kCardCompanyRow, 1);
      setCardFonts(TG1[k]);
    }
  }
  Grid1Adapter->refresh();
  ui::prompter().message(this, Label1->text() + Label2->text() + QStringLiteral("选单完毕!"), ui::Icon::Information);
}

void Form3::Command2_Click() {
  if (!mayDiscardTyping()) return;
  if (!ui::runAction(this, QStringLiteral("排名计算失败: "),
                     [] { 排名计算(state::program().connection(), state::program().CurrentYear); }))
    return;
  Label1->setText(QStringLiteral("第") + ui::text(state::program().CurrentYear) + QStringLiteral("年"));
  全部数据展示();
  ui::prompter().message(this, ui::text(kRankingDone), ui::Icon::Information);
}

}  // namespace meeting
