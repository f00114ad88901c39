/*
 * Drives the Form7 advertising window and the Form3 order window with Qt Test, clicking their
 * widgets and reading back cells and labels. Each test function gets a fresh WindowTest in init.
 * WindowTest supplies the database and a scripted prompter, which records every message and
 * question and answers questions from its answers list. contest resets the tables and the global
 * program state, and the tests write their rows before they construct a window. CompanyProgram
 * writes through its own connection, standing in for a company's program that changes rows while a
 * window is open.
 */
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

#include "MeetingData.h"
#include "meeting/Advertising.h"
#include "meeting/windows/Form3.h"
#include "meeting/windows/Form7.h"
#include "state/ProgramState.h"
#include "support/CompanyProgram.h"
#include "support/WindowTest.h"
#include "ui/GridAdapter.h"
#include "ui/Text.h"

namespace {

using meeting_testing::MeetingData;
using testing_support::Rows;
using testing_support::rowsOf;

// The question Form3 asks before a refresh would drop codes typed but not saved.
const QString kDiscard = QStringLiteral("有未保存的选单，是否放弃？");

// Replaces the text of an item that already exists, as typing would leave it. A cell without an
// item would be a null dereference.
void type(QTableWidget* table, int row, int column, const QString& text) { table->item(row, column)->setText(text); }

}  // namespace

class MeetingWindowsTest : public QObject {
  Q_OBJECT

  db::Connection& connection() { return t_->connection(); }
  // Returns the first value of the result as text, for example "0" or "2".
  std::string scalar(const std::string& sql) { return t_->scalar(sql); }
  // Cheap to build on every call, because MeetingData only keeps the connection reference.
  MeetingData data() { return MeetingData(connection()); }
  // A contest of n companies in year 2, flagged, without advertising or orders yet.
  void contest(int n) {
    // Clearing first lets a case loop call contest again on the same database. 违约情况 is not
    // cleared.
    connection().execute(
        "delete from 广告费; delete from 公司业务标志信息; delete from 市场订单; delete from 销售排名表");
    // Both windows read the company count and the current year from this global state.
    state::program().CompanyCount = static_cast<std::int16_t>(n);
    state::program().CurrentYear = "2";
    data().flags(n);
    data().zeroAdvertising(n, "2");
  }
  // n orders of a market and product in year 2, numbered <prefix>01, <prefix>02, …
  void orders(int n, const std::string& prefix, const std::string& product, const std::string& market) {
    // The number pads below 10: with prefix "2L-P1-", i=3 gives "2L-P1-03" and i=12 gives
    // "2L-P1-12". The total is 10+i, so order 03 has total 13.
    for (int i = 1; i <= n; ++i)
      data().order(prefix + (i < 10 ? "0" : "") + std::to_string(i), product, std::to_string(10 + i), market, "2", "");
  }
  // Texts of every message shown so far, in order.
  std::vector<QString> shown() const { return t_->prompter.shownTexts(); }
  // The company code cell of the card at index card.
  static QString company(const meeting::Form3& w, int card) {
    return ui::text(w.card(card).text(meeting::kCardCompanyRow, 1));
  }

 private slots:
  // A new WindowTest for each test function, so neither the database nor the prompter's records
  // carry over; cleanup destroys it.
  void init() { t_ = std::make_unique<testing_support::WindowTest>(); }
  void cleanup() { t_.reset(); }

  // --- Form7 ---------------------------------------------------------------------------------

  void advertisingOpensOnTheFirstCompanyWithZerosBlanked() {
    contest(6);
    // These updates need the rows zeroAdvertising wrote. U1's amount shows at once because the
    // window opens on U1, while U3's stays hidden until U3 is chosen.
    data().setAmount("U1", "区域", "2", "P2", "3.5");
    data().setAmount("U3", "国际", "2", "P4", "12");
    meeting::Form7 w;
    QCOMPARE(w.windowTitle(), QStringLiteral("新广告投入"));
    // There are 16 company buttons; those beyond the company count are hidden.
    for (int i = 0; i < 16; ++i) {
      QCOMPARE(w.Option1[i]->isHidden(), i >= 6);
      if (i < 6) QCOMPARE(w.Option1[i]->text(), QStringLiteral("U%1").arg(i + 1));
    }
    QVERIFY(w.Option1[0]->isChecked());
    QCOMPARE(w.Label2->text() + w.Label3->text() + w.Label1->text(), QStringLiteral("U1公司第2年度广告费"));
    QCOMPARE(w.Command2->text(), QStringLiteral("提 交"));
    // Row 0 and column 0 are headings, and stored zeros are shown blank.
    const char* expected[6][5] = {{"市场", "P1", "P2", "P3", "P4"}, {"本地", "", "", "", ""},
                                  {"区域", "", "3.5", "", ""},      {"国内", "", "", "", ""},
                                  {"亚洲", "", "", "", ""},         {"国际", "", "", "", ""}};
    for (int r = 0; r < 6; ++r)
      for (int c = 0; c < 5; ++c) QCOMPARE(w.Grid1->item(r, c)->text(), QString::fromUtf8(expected[r][c]));
    // The look: large amounts, rows 2 and 4 shaded, only amounts typed into.
    QCOMPARE(w.Grid1->item(3, 2)->font().pointSize(), 24);
    QCOMPARE(w.Grid1->item(2, 1)->background().color(), QColor(224, 224, 224));
    QCOMPARE(w.Grid1->item(4, 4)->background().color(), QColor(224, 224, 224));
    QVERIFY(w.Grid1->item(3, 1)->background().style() == Qt::NoBrush);
    QVERIFY(w.Grid1->item(1, 1)->flags() & Qt::ItemIsEditable);
    QVERIFY(!(w.Grid1->item(1, 0)->flags() & Qt::ItemIsEditable));

    // Choosing U3 reloads the grid with U3's rows: 12 appears in 国际 P4 and U1's 3.5 in 区域 P2 is
    // gone.
    QTest::mouseClick(w.Option1[2], Qt::LeftButton);
    QCOMPARE(w.Label2->text(), QStringLiteral("U3公司第"));
    QCOMPARE(w.Grid1->item(5, 4)->text(), QStringLiteral("12"));
    QCOMPARE(w.Grid1->item(2, 2)->text(), QString());
    // Switching companies without edits shows no message.
    QVERIFY(t_->prompter.shown.empty());
  }

  void advertisingRefusalsWriteNothing() {
    contest(3);
    // Each case puts one bad amount into a different cell and expects its message.
    struct Case {
      int row, column;
      QString typed, message;
    } cases[] = {
        {1, 1, "abc", QStringLiteral("输入的广告费必须是数字")},
        {3, 4, "-1", QStringLiteral("输入的广告费必须大于零")},
        {5, 2, "2x", QStringLiteral("输入的广告费必须是数字")},
    };
    const Rows before = rowsOf(connection(), "select * from 广告费 order by 公司,市场");
    for (const auto& c : cases) {
      // A fresh prompter and window per case, so shown holds only this case's message.
      t_->prompter = ui::ScriptedPrompter{};
      meeting::Form7 w;
      type(w.Grid1, 2, 2, "4");  // a good amount before the bad one is not written either
      type(w.Grid1, c.row, c.column, c.typed);
      QTest::mouseClick(w.Command2, Qt::LeftButton);
      QCOMPARE(shown(), std::vector<QString>{c.message});
      QCOMPARE(t_->prompter.shown[0].icon, ui::Icon::Critical);
      QCOMPARE(t_->prompter.shown[0].title, QStringLiteral("zorada"));
      QCOMPARE(rowsOf(connection(), "select * from 广告费 order by 公司,市场"), before);
      // The largest stamp is still "0", so no company was stamped by a refused submission.
      QCOMPARE(scalar("select max(广告投递时间) from 公司业务标志信息"), std::string("0"));
    }
  }

  void advertisingSubmissionStoresAmountsAndStamps() {
    contest(3);
    meeting::Form7 w;
    // Index 1 is U2.
    QTest::mouseClick(w.Option1[1], Qt::LeftButton);
    type(w.Grid1, 1, 1, "3.5");
    type(w.Grid1, 4, 3, "7");
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    // The message text is compared exactly as the window shows it.
    QCOMPARE(shown(), std::vector<QString>{QStringLiteral("提交完毕据")});
    QCOMPARE(t_->prompter.shown[0].icon, ui::Icon::Information);
    // Cleared cells are stored as the empty text, which the amount columns read back as 0.
    QCOMPARE(
        rowsOf(connection(),
               "select 市场,P1,P2,P3,P4 from 广告费 where 公司='U2' and 年度='2' and P1+P2+P3+P4<>0 order by 市场"),
        (Rows{{"本地", "3.5", "0", "0", "0"}, {"亚洲", "0", "0", "7", "0"}}));
    // Stamps grow with the order of submission: U2 submits first and gets 2, and U1 after it gets
    // 3.
    QCOMPARE(scalar("select 广告投递时间 from 公司业务标志信息 where 公司名称='U2'"), std::string("2"));
    // U1 is submitted without any typed amount and is still stamped.
    QTest::mouseClick(w.Option1[0], Qt::LeftButton);
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    QCOMPARE(scalar("select 广告投递时间 from 公司业务标志信息 where 公司名称='U1'"), std::string("3"));
  }

  // A company's program writes 区域 P1 after the teacher chose the company: 提 交 writes nothing
  // and asks, the grid shows the program's 5 beside the teacher's 3; No keeps it that way, Yes on
  // the next 提 交 stores both.
  void advertisingKeepsWhatACompanysProgramWroteMeanwhile() {
    contest(3);
    meeting::Form7 w;
    QTest::mouseClick(w.Option1[1], Qt::LeftButton);
    type(w.Grid1, 1, 2, "3");
    // A second connection to the same data file, as a company's own program would open.
    testing_support::CompanyProgram company(t_->db.dataPath() / "zaz.mdf");
    company.exec("update 广告费 set P1='5' where 公司='U2' and 年度='2' and 市场='区域'");
    // Remembered to show that a declined question stamps nothing.
    const std::string stamp = scalar("select 广告投递时间 from 公司业务标志信息 where 公司名称='U2'");

    // Answers are used in order; false answers No.
    t_->prompter.answers = {false};
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    QCOMPARE(t_->prompter.questions.size(), size_t(1));
    QVERIFY(t_->prompter.questions[0].contains(QStringLiteral("区域 P1 由 0 改为 5")));
    // After the question the grid shows the program's 5 and still holds the teacher's typed 3.
    QCOMPARE(w.Grid1->item(2, 1)->text(), QStringLiteral("5"));
    QCOMPARE(w.Grid1->item(1, 2)->text(), QStringLiteral("3"));
    // Nothing was written, so the teacher's 3 is not stored and the stamp is unchanged.
    QCOMPARE(scalar("select P2 from 广告费 where 公司='U2' and 年度='2' and 市场='本地'"), std::string("0"));
    QCOMPARE(scalar("select 广告投递时间 from 公司业务标志信息 where 公司名称='U2'"), stamp);

    // Yes on the second 提 交 stores the program's value and the teacher's together.
    t_->prompter.answers = {true};
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    QCOMPARE(t_->prompter.lastText(), QStringLiteral("提交完毕据"));
    QCOMPARE(scalar("select P1 from 广告费 where 公司='U2' and 年度='2' and 市场='区域'"), std::string("5"));
    QCOMPARE(scalar("select P2 from 广告费 where 公司='U2' and 年度='2' and 市场='本地'"), std::string("3"));
  }

  // --- Form3 ---------------------------------------------------------------------------------

  void fiveOrdersShowFiveCoveredCardsAndACardTurnsOver() {
    contest(6);
    orders(5, "2R-P2-", "P2", "区域");
    meeting::Form3 w;
    QCOMPARE(w.windowTitle(), QStringLiteral("发放订单"));
    QCOMPARE(w.Label2->text(), QStringLiteral("本地市场"));
    // Index 1 chooses 区域 and tab 1 chooses P2, as Label3 confirms below.
    QTest::mouseClick(w.Option1[1], Qt::LeftButton);
    w.SSTab1->setCurrentIndex(1);
    QVERIFY(w.showsCards());
    QVERIFY(w.Grid1->isHidden());
    // Eight card slots exist; with five orders only the first five show, while lblNo numbers all
    // eight.
    for (int i = 0; i < 8; ++i) {
      QCOMPARE(w.CMD[i]->isHidden(), i >= 5);
      QCOMPARE(w.TG1[i]->isHidden(), i >= 5);
      QCOMPARE(w.lblNo[i]->text(), QString::number(i + 1));
      if (i < 5) QCOMPARE(w.CMD[i]->text(), QStringLiteral("P2订单"));
    }
    QCOMPARE(w.Label3->text(), QStringLiteral("目前产品：P2产品          目前市场：区域市场          目前时间：第2年"));
    // Clicking the cover hides it and reveals the card's table below it; the other covers stay.
    QTest::mouseClick(w.CMD[2], Qt::LeftButton);
    QVERIFY(w.CMD[2]->isHidden());
    QVERIFY(!w.CMD[1]->isHidden());
    QCOMPARE(w.TG1[2]->item(0, 1)->text(), QStringLiteral("2R-P2-03"));
    QCOMPARE(w.TG1[2]->item(3, 0)->text(), QStringLiteral("总额"));
    // Card 2 is order 03, whose total is 10+3.
    QCOMPARE(w.TG1[2]->item(3, 1)->text(), QStringLiteral("13"));
    QCOMPARE(w.TG1[2]->item(5, 1)->font().pointSize(), 14);
    // On a card only the company value cell can be edited.
    QVERIFY(w.TG1[2]->item(meeting::kCardCompanyRow, 1)->flags() & Qt::ItemIsEditable);
    QVERIFY(!(w.TG1[2]->item(6, 1)->flags() & Qt::ItemIsEditable));
    QVERIFY(!(w.TG1[2]->item(meeting::kCardCompanyRow, 0)->flags() & Qt::ItemIsEditable));
    // The next refresh covers every card again.
    w.SSTab1->setCurrentIndex(0);
    w.SSTab1->setCurrentIndex(1);
    QVERIFY(!w.CMD[2]->isHidden());
  }

  // Codes typed on a card (8 companies) or into the list (10 companies) are stored trimmed and in
  // upper case; an emptied cell frees an order taken before.
  void takingOrdersStoresCodesFromCardsAndList() {
    // The case table shows 8 companies with cards and 10 with the list for the same three orders.
    struct Case {
      int companies;
      bool cards;
    } cases[] = {{8, true}, {10, false}};
    for (const auto& c : cases) {
      t_->prompter = ui::ScriptedPrompter{};
      contest(c.companies);
      orders(3, "2L-P1-", "P1", "本地");
      // Order 03 is taken beforehand, so emptying its cell must free it.
      connection().execute("update 市场订单 set 选择公司='U2' where 订单号='2L-P1-03'");
      meeting::Form3 w;
      QCOMPARE(w.showsCards(), c.cards);
      QCOMPARE(w.Grid1->isHidden(), c.cards);
      if (c.cards) {
        QCOMPARE(company(w, 2), QStringLiteral("U2"));
        type(w.TG1[0], meeting::kCardCompanyRow, 1, " u4");
        type(w.TG1[2], meeting::kCardCompanyRow, 1, "");
      } else {
        // The list has a heading row, so row 3 is order 03.
        QCOMPARE(w.Grid1->item(3, meeting::kOrderCompany)->text(), QStringLiteral("U2"));
        type(w.Grid1, 1, meeting::kOrderCompany, " u4");
        type(w.Grid1, 3, meeting::kOrderCompany, "");
      }
      QTest::mouseClick(w.Command1, Qt::LeftButton);
      QCOMPARE(shown(), std::vector<QString>{QStringLiteral("第2年本地市场选单完毕!")});
      QCOMPARE(rowsOf(connection(), "select 订单号,选择公司 from 市场订单 order by 订单号"),
               (Rows{{"2L-P1-01", "U4"}, {"2L-P1-02", ""}, {"2L-P1-03", ""}}));
      // After saving, the window shows the stored code: " u4" has become "U4".
      QCOMPARE(c.cards ? company(w, 0) : w.Grid1->item(1, meeting::kOrderCompany)->text(), QStringLiteral("U4"));
      // Saved: switching asks nothing.
      QTest::mouseClick(w.Option1[2], Qt::LeftButton);
      QVERIFY(t_->prompter.questions.empty());
    }
  }

  void anUnknownCodeIsRefusedAndNothingIsWritten() {
    contest(6);
    orders(2, "2L-P1-", "P1", "本地");
    meeting::Form3 w;
    // A valid code on card 1 next to an unknown one on card 2.
    type(w.TG1[0], meeting::kCardCompanyRow, 1, "U1");
    type(w.TG1[1], meeting::kCardCompanyRow, 1, "u9");
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    // The card number counts from 1, and the code is quoted exactly as typed.
    QCOMPARE(shown(), std::vector<QString>{QStringLiteral("第2张卡片：订单2L-P1-02的公司“u9”不是本次比赛的公司")});
    QCOMPARE(t_->prompter.shown[0].icon, ui::Icon::Critical);
    // U1 on the first card is not stored either: one refusal writes nothing.
    QCOMPARE(scalar("select count(*) from 市场订单 where 选择公司<>''"), std::string("0"));
    QCOMPARE(company(w, 1), QStringLiteral("u9"));  // kept for the teacher to correct
  }

  void moreOrdersThanCardsShowTheListAndAllAreSaved() {
    contest(6);
    // Nine orders are more than the eight card slots, so the list is used.
    orders(9, "2D-P3-", "P3", "国内");
    meeting::Form3 w;
    QTest::mouseClick(w.Option1[2], Qt::LeftButton);
    w.SSTab1->setCurrentIndex(2);
    QVERIFY(!w.showsCards());
    QVERIFY(!w.Grid1->isHidden());
    // One heading row plus nine orders.
    QCOMPARE(w.Grid1->rowCount(), 10);
    for (int i = 0; i < 8; ++i) QVERIFY(w.CMD[i]->isHidden() && w.TG1[i]->isHidden());
    // Codes are typed out of order; they are stored against their own order numbers.
    type(w.Grid1, 9, meeting::kOrderCompany, "u6");
    type(w.Grid1, 1, meeting::kOrderCompany, "U1");
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QCOMPARE(shown(), std::vector<QString>{QStringLiteral("第2年国内市场选单完毕!")});
    QCOMPARE(rowsOf(connection(), "select 订单号,选择公司 from 市场订单 where 选择公司<>'' order by 订单号"),
             (Rows{{"2D-P3-01", "U1"}, {"2D-P3-09", "U6"}}));
  }

  // A list scrolled to its end, then another market, product or year: the list starts at its
  // first order with the first company cell selected, so codes typed from the top land right.
  void eachMarketProductAndYearStartsAtItsFirstOrder_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("market") << QStringLiteral("market");
    QTest::newRow("product") << QStringLiteral("product");
    QTest::newRow("ranking calculated again") << QStringLiteral("ranking");
  }
  // Sixty orders, twenty per market and product, so each list outgrows the window.
  void eachMarketProductAndYearStartsAtItsFirstOrder() {
    QFETCH(QString, change);
    contest(6);
    orders(20, "2L-P1-", "P1", "本地");
    orders(20, "2R-P1-", "P1", "区域");
    orders(20, "2L-P2-", "P2", "本地");
    meeting::Form3 w;
    // A fixed window size guarantees that twenty orders overflow and the scroll bar moves.
    w.resize(1024, 625);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(!w.showsCards());
    // Row 20 is the last order.
    w.Grid1->setCurrentCell(20, 2);
    w.Grid1->scrollToBottom();
    QVERIFY(w.Grid1->verticalScrollBar()->value() > 0);
    // Each branch refreshes the list: another market, another product tab, or 排名计算.
    if (change == QStringLiteral("market"))
      QTest::mouseClick(w.Option1[1], Qt::LeftButton);
    else if (change == QStringLiteral("product"))
      w.SSTab1->setCurrentIndex(1);
    else
      QTest::mouseClick(w.Command2, Qt::LeftButton);
    QCOMPARE(w.Grid1->verticalScrollBar()->value(), 0);
    QCOMPARE(w.Grid1->currentRow(), 1);
    QCOMPARE(w.Grid1->currentColumn(), meeting::kOrderCompany);
    // The first order is the first row the teacher sees under the headings.
    QCOMPARE(w.Grid1->rowAt(w.Grid1Adapter->fixedRowsView()->height() + 2), 1);
  }

  // The amounts that decide the orders are shown whole, at 16 companies too.
  void decimalAdvertisingAmountsAreShownWhole_data() {
    QTest::addColumn<int>("companies");
    QTest::newRow("8 companies") << 8;
    QTest::newRow("16 companies") << 16;
  }
  void decimalAdvertisingAmountsAreShownWhole() {
    QFETCH(int, companies);
    contest(companies);
    const std::string amounts[] = {"3.5", "12.5", "100.5", "7"};
    // Amounts cycle by i%4: U1 gets 12.5, U2 100.5, U3 7, U4 3.5, then again from U5.
    for (int i = 1; i <= companies; ++i) data().setAmount("U" + std::to_string(i), "本地", "2", "P1", amounts[i % 4]);
    orders(3, "2L-P1-", "P1", "本地");
    meeting::Form3 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTableWidget* list = w.Grid2;
    bool decimals = false;
    // Row 0 holds headings and is skipped.
    for (int r = 1; r < list->rowCount(); ++r)
      for (int c = 0; c < list->columnCount(); ++c) {
        const QTableWidgetItem* item = list->item(r, c);
        decimals = decimals || item->text() == QStringLiteral("100.5");
        // Each text plus a 4-pixel margin must fit its column.
        QVERIFY2(QFontMetrics(item->font()).horizontalAdvance(item->text()) + 4 <= list->columnWidth(c),
                 qPrintable(item->text()));
      }
    // At least one cell shows 100.5 unrounded.
    QVERIFY(decimals);
    int width = 0;
    for (int c = 0; c < list->columnCount(); ++c) width += list->columnWidth(c);
    // All columns together fit the viewport, so no sideways scrolling is needed.
    QVERIFY(width <= list->viewport()->width());
  }

  // A list longer than its place says how many orders lie below; cards show which are taken.
  void theListTellsTheOrdersBelowAndCardsTheTakenOnes() {
    contest(6);
    orders(30, "2L-P1-", "P1", "本地");
    orders(2, "2R-P1-", "P1", "区域");
    connection().execute("update 市场订单 set 选择公司='U3' where 订单号='2R-P1-02'");
    meeting::Form3 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.moreOrders->isVisible());
    // Removing the words around the count leaves the number of orders below.
    const int below = w.moreOrders->text().remove(QStringLiteral("下面还有")).remove(QStringLiteral("张订单")).toInt();
    // rowAt of the last viewport pixel is the row cut off at the bottom, so the last whole row is
    // one less; with row 0 the headings this is also the last whole order. If the cut row is 12,
    // 11 orders are whole and 19 lie below.
    const int lastWhole = w.Grid1->rowAt(w.Grid1->viewport()->height() - 1) - 1;
    QCOMPARE(below, 30 - lastWhole);
    // At the end of the list nothing lies below, so the label hides.
    w.Grid1->scrollToBottom();
    QVERIFY(w.moreOrders->isHidden());

    QTest::mouseClick(w.Option1[1], Qt::LeftButton);
    QVERIFY(w.showsCards());
    QVERIFY(w.moreOrders->isHidden());
    // Order 02 of 区域 was taken by U3; the cover says so in its property and its text.
    QCOMPARE(w.CMD[0]->property("taken").toBool(), false);
    QCOMPARE(w.CMD[1]->property("taken").toBool(), true);
    QVERIFY(w.CMD[0]->text() != w.CMD[1]->text());
  }

  void leaderLabelAndPassesFollowTheMarket() {
    contest(3);
    // Year-1 ranking rows put U3 first in 本地 and U1 second.
    connection().execute("insert into 销售排名表 values('U3','1','本地','40','1','')");
    connection().execute("insert into 销售排名表 values('U1','1','本地','30','2','')");
    // Year-2 advertising in 本地 P1 orders the companies U1, U2, U3.
    data().setAmount("U1", "本地", "2", "P1", "5");
    data().setAmount("U2", "本地", "2", "P1", "3");
    data().setAmount("U3", "本地", "2", "P1", "1");
    meeting::Form3 w;
    // The leader label comes from the ranking, even though U3 advertised least.
    QCOMPARE(w.Label5->text(), QStringLiteral("U3"));
    QCOMPARE(w.Label14->text(), QStringLiteral("U3U1U2"));
    QCOMPARE(w.Label17->text(), QStringLiteral("U1U2"));
    QCOMPARE(w.Label19->text(), QStringLiteral("U1"));
    QCOMPARE(w.Label20->text(), QString());
    QCOMPARE(w.Grid2->item(3, 5)->text(), QStringLiteral("1"));
    // The label colours are part of what is checked.
    QCOMPARE(w.Label14->palette().color(QPalette::WindowText), QColor(Qt::red));
    QCOMPARE(w.Label17->palette().color(QPalette::WindowText), QColor(Qt::blue));
    QTest::mouseClick(w.Option1[1], Qt::LeftButton);
    // 区域 has neither ranking nor advertising, so the leader is 无 and the label is empty.
    QCOMPARE(w.Label5->text(), QStringLiteral("无"));
    QCOMPARE(w.Label14->text(), QString());
  }

  void unsavedCodesAreNotLostWithoutAQuestion() {
    contest(6);
    orders(2, "2L-P1-", "P1", "本地");
    meeting::Form3 w;
    type(w.TG1[1], meeting::kCardCompanyRow, 1, "U3");
    // Three No answers, one for each refresh tried below.
    t_->prompter.answers = {false, false, false};
    QTest::mouseClick(w.Option1[3], Qt::LeftButton);  // another market
    w.SSTab1->setCurrentIndex(2);                     // another product
    QTest::mouseClick(w.Command2, Qt::LeftButton);    // 排名计算 refreshes too
    QCOMPARE(t_->prompter.questions, (std::vector<QString>{kDiscard, kDiscard, kDiscard}));
    QVERIFY(t_->prompter.shown.empty());
    // After every No the market, the product tab and the typed code stay as they were.
    QCOMPARE(w.Label2->text(), QStringLiteral("本地市场"));
    QVERIFY(w.Option1[0]->isChecked() && !w.Option1[3]->isChecked());
    QCOMPARE(w.SSTab1->currentIndex(), 0);
    QCOMPARE(company(w, 1), QStringLiteral("U3"));

    // Yes drops the typed code and switches markets without saving it.
    t_->prompter.answers = {true};
    QTest::mouseClick(w.Option1[3], Qt::LeftButton);
    QCOMPARE(t_->prompter.questions.size(), size_t(4));
    QCOMPARE(w.Label2->text(), QStringLiteral("亚洲市场"));
    QCOMPARE(scalar("select count(*) from 市场订单 where 选择公司<>''"), std::string("0"));
  }

  void rankingComputationRefreshesAndSaysSo() {
    contest(3);
    // The year-1 order taken by U2 is what the ranking is computed from; before computing there is
    // no leader.
    data().order("1L-P1-01", "P1", "50", "本地", "1", "U2");
    data().setAmount("U2", "本地", "2", "P1", "1");
    meeting::Form3 w;
    QCOMPARE(w.Label5->text(), QStringLiteral("无"));
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    QCOMPARE(shown(), std::vector<QString>{QStringLiteral("系统自动计算排名完毕")});
    QCOMPARE(w.Label5->text(), QStringLiteral("U2"));
    QCOMPARE(w.Label14->text(), QStringLiteral("U2"));
  }

 private:
  // Created in init and destroyed in cleanup.
  std::unique_ptr<testing_support::WindowTest> t_;
};

QTEST_MAIN(MeetingWindowsTest)
#include "MeetingWindowsTest.moc"
