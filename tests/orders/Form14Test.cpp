/*
 * Qt Test suite that drives the Form14 window through its panels: forecast grids and charts,
 * export to a workbook, order generation and the market order list. Each test function gets a
 * fresh WindowTest in init and drops it in cleanup, so the database, test folder and prompter are
 * renewed per test. Helpers write rows straight into 市场预测 and 市场订单 by building SQL text, and read
 * results back through scalar and rowsOf. Message boxes are checked through the prompter's
 * recorded texts and questions, and its queued answers and file names script each dialog.
 * execAsCompany opens a second sqlite handle on the same data file to install triggers that the
 * window's own connection then meets.
 */
#include <sqlite3.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <filesystem>

#include "orders/windows/ForecastCharts.h"
#include "orders/windows/ForecastPanel.h"
#include "orders/windows/Form14.h"
#include "orders/windows/GenerationPanel.h"
#include "orders/windows/MarketOrderPanel.h"
#include "sheet/Workbook.h"
#include "state/ProgramState.h"
#include "support/WindowTest.h"
#include "ui/Pictures.h"

namespace fs = std::filesystem;
using testing_support::Rows;
using testing_support::rowsOf;

namespace {

// A cell without an item reads as an empty string, so absent and emptied cells compare alike.
QString cellText(QTableWidget* table, int row, int column) {
  auto* item = table->item(row, column);
  return item ? item->text() : QString();
}

// Types into a table cell as the teacher does: the item changes and the grid follows.
void typeInto(QTableWidget* table, int row, int column, const QString& text) {
  // The cell must already hold an item; the item is used without a check.
  table->item(row, column)->setText(text);
}

// Uniform numbers that make the generator draw chosen values (see OrderGeneratorTest).
std::vector<double> normalZero(int count) {
  // Each requested draw adds the pair 0.5, 0.25, so normalZero(4) yields eight numbers.
  std::vector<double> draws;
  for (int i = 0; i < count; ++i) draws.insert(draws.end(), {0.5, 0.25});
  return draws;
}
// Maps a whole percentage to a uniform just under it: percentage(50) is 0.495, percentage(5) is
// 0.045 and percentage(1) is 0.005.
double percentage(int value) { return (value - 0.5) / 100; }

}  // namespace

class Form14Test : public QObject {
  Q_OBJECT

  db::Connection& connection() { return t_->connection(); }
  // Returns the query's result as a std::string, which tests compare with texts such as "1" or
  // "38".
  std::string scalar(const std::string& sql) { return t_->scalar(sql); }
  // Every text shown in a message box so far, in order; an empty list means nothing was shown.
  std::vector<QString> shownTexts() const { return t_->prompter.shownTexts(); }
  void insertForecast(const std::string& year, const std::string& letter, const std::string& product,
                      const std::string& quantity, const std::string& price) {
    // Values are pasted into the SQL between quotes, so none may contain a quote. They fill the
    // table's columns in order: year, market letter, product, quantity, price.
    connection().execute("insert into 市场预测 values('" + year + "','" + letter + "','" + product + "','" + quantity +
                         "','" + price + "')");
  }
  void insertOrder(const std::string& number, const std::string& quantity, const std::string& total,
                   const std::string& market, const std::string& year, const std::string& delivery = "") {
    // The second value is characters 2 and 3 of the number, so "1LP10116" gives "P1" and "OLD"
    // gives "D". The number needs at least two characters or substr throws. Delivery, market and
    // year fill the seventh to ninth values, and the last six are empty.
    connection().execute("insert into 市场订单 values('" + number + "','" + number.substr(2, 2) + "','" + quantity +
                         "','5','" + total + "','1','" + delivery + "','" + market + "','" + year +
                         "','','','','','','')");
  }
  void execAsCompany(const std::string& sql) {
    sqlite3* plain = nullptr;
    // QCOMPARE returns from this helper on failure, so the statement is only run once the open has
    // succeeded.
    QCOMPARE(sqlite3_open((t_->db.dataPath() / "zaz.mdf").c_str(), &plain), SQLITE_OK);
    // Waits up to ten seconds instead of failing at once while the window's connection holds a
    // lock.
    sqlite3_busy_timeout(plain, 10000);
    QCOMPARE(sqlite3_exec(plain, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(plain);
  }
  // The order numbers shown in Grid1 (the last row is the empty one).
  QStringList gridNumbers(orders::MarketOrderPanel* panel) {
    QStringList numbers;
    // Starts at 1 to skip the header row and stops before the trailing empty row. With three
    // orders rowCount is 5, so rows 1 to 3 are read from column 1.
    for (int r = 1; r + 1 < panel->Grid1->rowCount(); ++r) numbers << cellText(panel->Grid1, r, 1);
    return numbers;
  }

 private slots:
  // Every test function builds its own WindowTest, so database rows and prompter records never
  // leak from one test into the next.
  void init() { t_ = std::make_unique<testing_support::WindowTest>(); }
  void cleanup() { t_.reset(); }

  // Pairs of the stored year count and the count expected afterwards; counts up to 6 stay as they
  // are.
  void yearCountAbove6Becomes6ForTheWholeProgram_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("capped");
    QTest::newRow("4") << 4 << 4;
    QTest::newRow("6") << 6 << 6;
    QTest::newRow("7") << 7 << 6;
    QTest::newRow("9") << 9 << 6;
  }
  void yearCountAbove6Becomes6ForTheWholeProgram() {
    QFETCH(int, stored);
    QFETCH(int, capped);
    // The count is set before the window exists and is checked after show.
    state::program().YearCount = stored;
    {
      orders::Form14 w;
      w.show();
      QCOMPARE(state::program().YearCount, capped);
      // Each grid has one header row plus one row per year, so a cap of 6 gives 7 rows.
      QCOMPARE(w.forecast->Grid11->rowCount(), capped + 1);
      QCOMPARE(w.forecast->Grid21->rowCount(), capped + 1);
      QCOMPARE(w.forecast->Chart1->years(), capped);
    }
    QCOMPARE(state::program().YearCount, capped);  // after the window has gone as well
  }

  void optionColumnPanelsAndHoverLook() {
    // Puts the installed zj.jpg under the test folder's Img before the window is built.
    fs::create_directories(t_->folder() / "Img");
    fs::copy_file(fs::path(ZORADA_INSTALL_FOLDER) / "Img" / "zj.jpg", t_->folder() / "Img" / "zj.jpg");
    orders::Form14 w;
    QCOMPARE(w.windowTitle(), QStringLiteral("订单管理"));
    const char* captions[] = {"市场预测", "订单生成", "市场订单", "竞拍订单", "导入/导出订单", "卡片订单打印"};
    for (int k = 0; k < 6; ++k) {
      QCOMPARE(w.Option1[k]->text(), QString::fromUtf8(captions[k]));
      // The object names Option1_k and Frame3_k must resolve through findChild to the same widgets
      // as the arrays.
      QCOMPARE(w.findChild<QPushButton*>(QStringLiteral("Option1_%1").arg(k)), w.Option1[k]);
      QCOMPARE(w.findChild<QWidget*>(QStringLiteral("Frame3_%1").arg(k)), w.Frame3[k]);
    }
    w.show();
    // Showing the window chooses panel 0 on 本地市场.
    QCOMPARE(w.currentPanel(), 0);
    QVERIFY(w.Frame3[0]->isVisible());
    // Each panel frame occupies the same rectangle, as tall as the window.
    QCOMPARE(w.Frame3[0]->geometry(), QRect(162, 10, 855, w.window()->height()));
    QCOMPARE(w.forecast->Label109->text(), QStringLiteral("本地市场"));
    QVERIFY(w.forecast->Option2[0]->isChecked());
    // Visits every visible entry once and comes back to 0; entry 3 is left out because it stays
    // hidden.
    for (int k : {1, 2, 4, 5, 0}) {
      QTest::mouseClick(w.Option1[k], Qt::LeftButton);
      QCOMPARE(w.currentPanel(), k);
      for (int j = 0; j < 6; ++j) QCOMPARE(w.Frame3[j]->isVisible(), j == k);
      QCOMPARE(w.Frame3[k]->geometry(), QRect(162, 10, 855, w.window()->height()));
      QVERIFY(!w.Option1[3]->isVisible());
    }
    // The hidden entry is never shown, whatever asks for it.
    w.choosePanel(3);
    QCOMPARE(w.currentPanel(), 0);
    QVERIFY(!w.Frame3[3]->isVisible());
    // Captions of the empty panels.
    QVERIFY(w.Frame3[4]->findChild<QLabel*>()->text() == QStringLiteral("导入/导出订单"));
    QVERIFY(w.Frame3[5]->findChild<QLabel*>()->text() == QStringLiteral("卡片订单打印，导出"));

    // Hover: red with the hand cursor over a button, black again off it or over the background.
    auto colour = [](QPushButton* b) { return b->palette().color(QPalette::ButtonText); };
    for (QPushButton* button : {w.Option1[1], w.forecast->Option2[3]}) {
      QCOMPARE(button->cursor().shape(), ui::handCursor().shape());
      // The local, window and screen positions are all (5, 5), inside the button.
      QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
      QApplication::sendEvent(button, &enter);
      QCOMPARE(colour(button), QColor(Qt::red));
      QEvent leave(QEvent::Leave);
      QApplication::sendEvent(button, &leave);
      QCOMPARE(colour(button), QColor(Qt::black));
      QApplication::sendEvent(button, &enter);
      // After the button is entered again, a move over the window background at (100, 500), sent
      // through QTest and then directly, must turn it black without any Leave event.
      QTest::mouseMove(&w, QPoint(100, 500));
      QMouseEvent move(QEvent::MouseMove, QPointF(100, 500), QPointF(100, 500), Qt::NoButton, Qt::NoButton,
                       Qt::NoModifier);
      QApplication::sendEvent(&w, &move);
      QCOMPARE(colour(button), QColor(Qt::black));
    }
  }

  void forecastLoadsEditsChartsAndSaves() {
    // Three rows of market L and one of R; the R row is only seen once the market is switched near
    // the end.
    insertForecast("1", "L", "P1", "40", "5.25");
    insertForecast("2", "L", "P1", "38", "5");
    insertForecast("1", "L", "P2", "20", "6.04");
    insertForecast("1", "R", "P1", "99", "9.9");
    orders::Form14 w;
    w.show();
    auto* f = w.forecast;
    QCOMPARE(cellText(f->Grid11, 0, 1), QStringLiteral("P1"));
    QCOMPARE(cellText(f->Grid11, 1, 0), QStringLiteral("1年"));
    QCOMPARE(cellText(f->Grid11, 1, 1), QStringLiteral("40"));
    // Prices show one decimal: 5.25 becomes 5.3 and 5 becomes 5.0. Year 3 has no row, so its cell
    // is empty.
    QCOMPARE(cellText(f->Grid21, 1, 1), QStringLiteral("5.3"));
    QCOMPARE(cellText(f->Grid21, 2, 1), QStringLiteral("5.0"));
    QCOMPARE(cellText(f->Grid21, 3, 1), QString());
    // bar and point take a 1-based year and a 1-based product.
    QCOMPARE(f->Chart1->bar(1, 1), 40.0);
    QCOMPARE(f->Chart1->bar(2, 1), 38.0);
    // The line uses the shown price 5.3, not the stored 5.25.
    QCOMPARE(f->Chart2->point(1, 1), 5.3);
    QCOMPARE(f->Chart2->line(1)->name(), QStringLiteral("P1"));
    QCOMPARE(f->Chart2->line(2)->pen().color(), QColor(Qt::green));
    // Year numbers under every group, the group captions and the axis captions.
    auto captions = f->Chart1->captions();
    // The year caption "6" appears once under each of the four product groups; P3产品 is captioned
    // although no P3 rows exist.
    QCOMPARE(std::count(captions.begin(), captions.end(), QStringLiteral("6")), 4);
    QCOMPARE(std::count(captions.begin(), captions.end(), QStringLiteral("P3产品")), 1);
    QCOMPARE(std::count(captions.begin(), captions.end(), QStringLiteral("年度")), 1);
    auto* valueAxis = qobject_cast<QValueAxis*>(f->Chart1->chart()->axes(Qt::Vertical).first());
    QCOMPARE(valueAxis->titleText(), QStringLiteral("产量"));

    // An edited cell moves its bar or point at once; nothing is written yet.
    typeInto(f->Grid11, 2, 1, "55");
    QCOMPARE(f->Chart1->bar(2, 1), 55.0);
    typeInto(f->Grid21, 1, 2, "7.25");
    QCOMPARE(f->Chart2->point(1, 2), 7.25);
    // The edit to year 2 of P1 is still absent from the database until 保存 is pressed.
    QCOMPARE(scalar("select 产量 from 市场预测 where 市场='L' and 年度='2' and 产品='P1'"), std::string("38"));

    // A cleared colour box flattens its line at 0; the bars stay; 显示标记 shows the marks.
    QTest::mouseClick(f->Check11[1], Qt::LeftButton);
    QVERIFY(!f->Check11[1]->isChecked());
    for (int y = 1; y <= 6; ++y) QCOMPARE(f->Chart2->point(y, 2), 0.0);
    QCOMPARE(f->Chart2->point(1, 1), 5.3);
    QCOMPARE(f->Chart1->bar(2, 1), 55.0);
    // Marks stay hidden until Check30 is ticked.
    QVERIFY(!f->Chart2->line(1)->pointsVisible());
    QTest::mouseClick(f->Check30, Qt::LeftButton);
    for (int p = 1; p <= 4; ++p) QVERIFY(f->Chart2->line(p)->pointsVisible());

    // 保存 writes every cell of the market as shown: 5.25 is saved as 5.3, a typed price as typed.
    typeInto(f->Grid21, 2, 1, "5.5");
    QTest::mouseClick(f->SaveButton, Qt::LeftButton);
    QVERIFY(shownTexts().empty());
    // P1 year 2 carries the earlier 55 edit and P2 year 1 the earlier 7.25 edit; the stored 5.25
    // comes back as 5.3.
    QCOMPARE(rowsOf(connection(), "select 年度,产品,产量,单价 from 市场预测 where 市场='L' order by 产品,年度"),
             (Rows{{"1", "P1", "40", "5.3"}, {"2", "P1", "55", "5.5"}, {"1", "P2", "20", "7.25"}}));

    // A cell that is not a number is refused, naming its year and product; nothing changes.
    const auto before = rowsOf(connection(), "select * from 市场预测 order by 市场,产品,年度");
    // The valid 41 typed before the bad cell must not be written either.
    typeInto(f->Grid11, 1, 1, "41");
    typeInto(f->Grid11, 1, 2, "很多");
    QTest::mouseClick(f->SaveButton, Qt::LeftButton);
    // Row 1, column 2 is named in the message as year 1 and P2.
    QCOMPARE(t_->prompter.lastText(), QStringLiteral("第1年P2产品的产量“很多”不是数字，请修改后再保存"));
    QCOMPARE(rowsOf(connection(), "select * from 市场预测 order by 市场,产品,年度"), before);

    // Another market reloads from the database; unsaved edits are gone.
    QTest::mouseClick(f->Option2[1], Qt::LeftButton);
    QCOMPARE(f->Label109->text(), QStringLiteral("区域市场"));
    // Market R shows its own 99; switching back shows the stored 40, because the unsaved 41 was
    // dropped.
    QCOMPARE(cellText(f->Grid11, 1, 1), QStringLiteral("99"));
    QTest::mouseClick(f->Option2[0], Qt::LeftButton);
    QCOMPARE(cellText(f->Grid11, 1, 1), QStringLiteral("40"));
  }

  void exportWritesTheStoredForecastAndEndsOnTheLastMarket() {
    // The template is copied into the test folder before the window opens.
    fs::copy_file(fs::path(ZORADA_INSTALL_FOLDER) / "templates" / "市场预测.xlsx", t_->folder() / "市场预测.xlsx");
    insertForecast("1", "L", "P1", "40", "5.25");
    insertForecast("1", "C", "P4", "12", "9");
    orders::Form14 w;
    w.show();
    auto* f = w.forecast;
    typeInto(f->Grid11, 1, 1, "77");  // unsaved: not exported
    // Cancelled: nothing happens.
    QTest::mouseClick(f->ExportButton, Qt::LeftButton);
    QVERIFY(shownTexts().empty());
    QCOMPARE(f->Label109->text(), QStringLiteral("本地市场"));

    const fs::path target = t_->folder() / "导出" / "预测";
    fs::create_directories(target.parent_path());
    // The queued name has no extension.
    t_->prompter.files.push_back(QString::fromStdString(target.string()));
    QTest::mouseClick(f->ExportButton, Qt::LeftButton);
    QCOMPARE(shownTexts(), (std::vector<QString>{QStringLiteral("市场预测数据导出完毕")}));
    QCOMPARE(t_->prompter.shown.back().title, QStringLiteral("zorada"));
    QVERIFY(t_->prompter.shown.back().icon == ui::Icon::Information);
    QVERIFY(fs::exists(target.string() + ".xlsx"));  // the name gets its .xlsx
    {
      auto book = sheet::Workbook::open(target.string() + ".xlsx");
      // number takes a 1-based row and column: quantities sit at block row 4 plus the year and
      // column 11 plus the product, here (5, 12).
      QCOMPARE(book.sheetAt(0).number(4 + 1, 11 + 1), std::optional<double>(40));  // stored, not the edit
      // Prices are transposed: block row plus the product and column 17 plus the year, so year 1
      // of P1 lands at (5, 18).
      QCOMPARE(book.sheetAt(0).number(4 + 1, 17 + 1), std::optional<double>(5.3));
      // The last block starts at row 56; year 1 of P4 lands at (57, 15).
      QCOMPARE(book.sheetAt(0).number(56 + 1, 11 + 4), std::optional<double>(12));
    }
    // After exporting, the panel shows the last market written, whose year 1 P4 quantity is 12.
    QCOMPARE(f->Label109->text(), QStringLiteral("国际市场"));
    QCOMPARE(cellText(f->Grid11, 1, 4), QStringLiteral("12"));
    QVERIFY(f->ExportButton->isEnabled());
    // Both the success and failure paths must restore the cursor and re-enable the button.
    QVERIFY(!QApplication::overrideCursor());

    // A missing template: its description is shown and no file is left under the name.
    fs::remove(t_->folder() / "市场预测.xlsx");
    const fs::path second = t_->folder() / "导出" / "第二.xlsx";
    t_->prompter.files.push_back(QString::fromStdString(second.string()));
    QTest::mouseClick(f->ExportButton, Qt::LeftButton);
    QVERIFY(t_->prompter.lastText().startsWith(QStringLiteral("市场预测未导出：")));
    // The message must carry a description after its prefix, not the prefix alone.
    QVERIFY(t_->prompter.lastText().size() > QStringLiteral("市场预测未导出：").size());
    QVERIFY(!fs::exists(second));
    QVERIFY(f->ExportButton->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
  }

  void generationRunShowsProgressAndReplacesTheOrders() {
    // Two companies means each forecast row is split into two orders.
    connection().execute("update 规则库_重要参数 set 企业数量='2'");
    insertForecast("1", "L", "P1", "4", "5");
    // This old order must vanish once a run succeeds.
    insertOrder("OLD", "1", "9", "本地", "1");
    orders::Form14 w;
    w.show();
    QTest::mouseClick(w.Option1[1], Qt::LeftButton);
    auto* g = w.generation;
    // The expected caption keeps its trailing space.
    QCOMPARE(g->Command1->text(), QStringLiteral("自动生单 "));
    QCOMPARE(g->termBoxes[4]->text(), QStringLiteral("20"));
    QCOMPARE(g->deliveryBoxes[6]->text(), QStringLiteral("100"));
    QCOMPARE(g->Text21[5]->text(), QStringLiteral("30"));
    QCOMPARE(g->Combo18->currentText(), QStringLiteral("2"));
    QCOMPARE(g->Combo17->count(), 3);
    QVERIFY(g->Combo17->isEditable());
    QVERIFY(g->Check8->isChecked());

    // Payment terms not adding up to 100: refused, the orders that were there stay.
    g->termBoxes[4]->setText("30");
    QTest::mouseClick(g->Command1, Qt::LeftButton);
    QCOMPARE(t_->prompter.lastText(), QStringLiteral("账期概率之和不为1，请修改"));
    QCOMPARE(scalar("select count(*) from 市场订单"), std::string("1"));
    g->termBoxes[4]->setText("20");

    // Two companies, quantity 4: both draw 2 at the forecast price; terms from fixed draws.
    std::vector<double> draws = normalZero(4);  // two quantities, two prices
    // Each of the two orders takes four further draws: 50, the term percentage (5, then 95), 1 and
    // 1. The stored terms come out as 0 and 4.
    for (int term : {5, 95})
      draws.insert(draws.end(), {percentage(50), percentage(term), percentage(1), percentage(1)});
    // SequenceRandom hands out the numbers in order; the same vector is reused for the failing run
    // below.
    g->useRandom(std::make_unique<core::SequenceRandom>(draws));
    g->Combo17->setEditText("0.25");  // a typed spread is taken
    bool seen = false;
    // Queued with zero delay, the lambda can only run while the generation processes events, so
    // its checks see the window mid-run; seen proves it ran.
    QTimer::singleShot(0, this, [&] {
      seen = true;
      QCOMPARE(g->Label96->text(), QStringLiteral("第1年本地市场P1产品"));
      // A single forecast row makes the bar's maximum 1.
      QCOMPARE(g->PB1->maximum(), 1);
      QCOMPARE(g->PB1->value(), 0);
      QVERIFY(!g->Command1->isEnabled());
      QVERIFY(!g->termBoxes[0]->isEnabled());
      QTest::mouseClick(g->Command1, Qt::LeftButton);  // no second run
    });
    QTest::mouseClick(g->Command1, Qt::LeftButton);
    QVERIFY(seen);
    QCOMPARE(t_->prompter.lastText(), QStringLiteral("产生完毕"));
    // Two texts in all: the earlier payment-term refusal and 产生完毕.
    QCOMPARE(t_->prompter.shown.size(), size_t(2));
    QVERIFY(g->Command1->isEnabled());
    // Each order totals quantity 2 times price 5, which is 10.
    QCOMPARE(rowsOf(connection(), "select 订单号,数量,单价,总额,账期,条件1,条件2 from 市场订单 order by 订单号"),
             (Rows{{"1LP10102", "2", "5", "10", "0", "", ""}, {"1LP10202", "2", "5", "10", "4", "", ""}}));

    // A database failure in the middle: its message, and the orders that were there stay.
    execAsCompany("create trigger no_orders before insert on 市场订单 begin select raise(abort, '不许插入订单'); end");
    // A fresh sequence, so the run gets as far as its inserts before the trigger stops it.
    g->useRandom(std::make_unique<core::SequenceRandom>(draws));
    QTest::mouseClick(g->Command1, Qt::LeftButton);
    QVERIFY(t_->prompter.lastText().contains(QStringLiteral("不许插入订单")));
    // The two orders of the previous run survive, so a failed run replaces nothing.
    QCOMPARE(scalar("select count(*) from 市场订单"), std::string("2"));
    QVERIFY(g->Command1->isEnabled());
  }

  // Taken orders are replaced only after a question; a typed spread of 0 is refused as typed; a
  // refused run leaves no progress behind; an empty forecast changes nothing.
  void generationAsksBeforeReplacingTakenOrdersAndRefusesBadInput() {
    connection().execute("update 规则库_重要参数 set 企业数量='2'");
    insertForecast("1", "L", "P1", "4", "5");
    // Two orders, one of them taken by U2, so the question counts 1 taken order.
    insertOrder("1LP10102", "1", "9", "本地", "1");
    insertOrder("1LP10202", "1", "9", "本地", "1");
    connection().execute("update 市场订单 set 选择公司='U2' where 订单号='1LP10202'");
    orders::Form14 w;
    w.show();
    QTest::mouseClick(w.Option1[1], Qt::LeftButton);
    auto* g = w.generation;
    const Rows before = rowsOf(connection(), "select * from 市场订单 order by 订单号");

    // The queued false declines the question, and the table must be left as it was.
    t_->prompter.answers = {false};
    QTest::mouseClick(g->Command1, Qt::LeftButton);
    QCOMPARE(t_->prompter.questions,
             std::vector<QString>{
                 QStringLiteral("已有 1 张订单被公司选走，继续将替换全部订单（包括这些已选走的订单）。是否继续？")});
    QCOMPARE(rowsOf(connection(), "select * from 市场订单 order by 订单号"), before);

    // "0" typed into 量差 stays "0" (no completion to a listed value) and is refused.
    g->Combo18->setFocus();
    g->Combo18->lineEdit()->selectAll();
    QTest::keyClicks(g->Combo18->lineEdit(), "0");
    QCOMPARE(g->Combo18->currentText(), QStringLiteral("0"));
    QTest::mouseClick(g->Command1, Qt::LeftButton);
    QCOMPARE(t_->prompter.lastText(), QStringLiteral("量差应为大于 0 的数值，订单未生成"));
    g->Combo18->setEditText("2");

    // A refused run after a finished one: the bar and its label do not keep the old run's end.
    connection().execute("update 市场订单 set 选择公司=''");
    std::vector<double> draws = normalZero(4);  // two quantities of 2, two prices of 5
    for (int term : {5, 95})
      draws.insert(draws.end(), {percentage(50), percentage(term), percentage(1), percentage(1)});
    g->useRandom(std::make_unique<core::SequenceRandom>(draws));
    QTest::mouseClick(g->Command1, Qt::LeftButton);
    QCOMPARE(t_->prompter.lastText(), QStringLiteral("产生完毕"));
    // A finished run leaves the bar full.
    QCOMPARE(g->PB1->value(), g->PB1->maximum());
    // Emptying the forecast makes the next run refuse.
    connection().execute("delete from 市场预测");
    const Rows generated = rowsOf(connection(), "select * from 市场订单 order by 订单号");
    QTest::mouseClick(g->Command1, Qt::LeftButton);
    QCOMPARE(t_->prompter.lastText(),
             QStringLiteral("市场预测为空（没有产量大于 0 的行），订单未生成，原有订单未改变"));
    QCOMPARE(rowsOf(connection(), "select * from 市场订单 order by 订单号"), generated);
    // QProgressBar::reset sets the value to minimum minus one, which shows no value.
    QCOMPARE(g->PB1->value(), g->PB1->minimum() - 1);  // reset: no value shown
    QCOMPARE(g->Label96->text(), QString());
  }

  // After 重置 (or a search) the list starts at its first order with no row highlighted, wherever
  // it was scrolled and whichever row was chosen.
  void theOrderListStartsFromTheTopAfterAReset() {
    // Sixty orders, 1LP11016 to 1LP16916, enough rows to scroll the grid.
    for (int i = 10; i < 70; ++i) insertOrder("1LP1" + std::to_string(i) + "16", "1", "5", "本地", "1");
    orders::Form14 w;
    w.show();
    QTest::mouseClick(w.Option1[2], Qt::LeftButton);
    auto* m = w.marketOrders;
    m->Grid1->scrollToBottom();
    // Scrolled to the bottom and row 55 chosen, so the reset has both to undo.
    m->Grid1->setCurrentCell(55, 1);
    QVERIFY(m->Grid1->verticalScrollBar()->value() > 0);
    QTest::mouseClick(m->ResetButton, Qt::LeftButton);
    QCOMPARE(m->Grid1->verticalScrollBar()->value(), 0);
    QCOMPARE(m->Grid1->currentItem(), nullptr);
    QVERIFY(m->Grid1->selectedItems().isEmpty());
  }

  // The window opens on the forecast: the order grid is filled only when its panel is chosen, and
  // afresh each time it is.
  void marketOrderGridIsLoadedWhenItsPanelIsChosen() {
    insertOrder("1LP10116", "5", "25", "本地", "1");
    orders::Form14 w;
    w.show();
    QCOMPARE(w.currentPanel(), 0);
    // Before the panel is chosen the grid has only its header and empty row.
    QCOMPARE(gridNumbers(w.marketOrders), QStringList());
    QTest::mouseClick(w.Option1[2], Qt::LeftButton);
    QCOMPARE(gridNumbers(w.marketOrders), QStringList{"1LP10116"});
    // Inserted after the first load, so it can only appear once the panel is chosen again.
    insertOrder("2LP10116", "4", "20", "本地", "2");
    QTest::mouseClick(w.Option1[0], Qt::LeftButton);
    QTest::mouseClick(w.Option1[2], Qt::LeftButton);
    QCOMPARE(gridNumbers(w.marketOrders), (QStringList{"1LP10116", "2LP10116"}));
  }

  // Three orders; only 1LP10116 has a delivery value, 1季度.
  void marketOrdersAddModifyDeleteSearchAndTotals() {
    insertOrder("2LP10116", "4", "20", "本地", "2");
    insertOrder("1LP10116", "5", "25", "本地", "1", "1季度");
    insertOrder("2RP20116", "3", "15", "区域", "2");
    orders::Form14 w;
    w.show();
    QTest::mouseClick(w.Option1[2], Qt::LeftButton);
    auto* m = w.marketOrders;
    QCOMPARE(m->Grid1->columnCount(), 12);
    QCOMPARE(cellText(m->Grid1, 0, 7), QStringLiteral("交货期"));
    // 1LP10116 is listed first although inserted second; orders added later are appended at the
    // end.
    QCOMPARE(gridNumbers(m), (QStringList{"1LP10116", "2LP10116", "2RP20116"}));
    QCOMPARE(cellText(m->Grid1, 4, 1), QString());  // the empty last row
    // Totals: 4 + 5 + 3 = 12 and 20 + 25 + 15 = 60.
    QCOMPARE(m->V数量合计->text(), QStringLiteral("12"));
    QCOMPARE(m->V总额合计->text(), QStringLiteral("60"));

    // 修改 before any order was chosen.
    m->Text1->setText("1LP10116");
    m->Combo1->setEditText("P1");
    for (auto* e : {m->Text2, m->Text3, m->Text4, m->Text5}) e->setText("1");
    QTest::mouseClick(m->ModifyButton, Qt::LeftButton);
    QCOMPARE(t_->prompter.lastText(), QStringLiteral("请选择订单"));
    // This refusal's title is ERPzorada, while the export message used zorada.
    QCOMPARE(t_->prompter.shown.back().title, QStringLiteral("ERPzorada"));

    // Add: a refusal, then the order.
    m->右侧初始化();
    m->Text1->setText("1LP10108");
    m->Combo1->setEditText("P1");
    m->Text2->setText("6");
    m->Text3->setText("5.5");
    m->Text4->setText("33");
    m->Text5->setText("2");
    // 区域 contradicts the number's market letter L, which the first add refuses.
    m->Combo2->setEditText("区域");
    m->Combo3->setEditText("1");
    // Check1 ends up as 条件2 "1", shown at column 10 of the new row 4.
    m->Check1->setChecked(true);
    QTest::mouseClick(m->AddButton, Qt::LeftButton);
    QCOMPARE(t_->prompter.lastText(), QStringLiteral("订单编号定义“市场”与操作不符"));
    m->Combo2->setEditText("本地");
    QTest::mouseClick(m->AddButton, Qt::LeftButton);
    QCOMPARE(t_->prompter.lastText(), QStringLiteral("订单追加完毕"));
    QCOMPARE(gridNumbers(m), (QStringList{"1LP10116", "2LP10116", "2RP20116", "1LP10108"}));
    QCOMPARE(cellText(m->Grid1, 4, 10), QStringLiteral("1"));
    QCOMPARE(scalar("select 条件2 from 市场订单 where 订单号='1LP10108'"), std::string("1"));
    // 12 plus the added 6 gives 18.
    QCOMPARE(m->V数量合计->text(), QStringLiteral("18"));
    // Adding the same number again is refused.
    QTest::mouseClick(m->AddButton, Qt::LeftButton);
    QCOMPARE(t_->prompter.lastText(), QStringLiteral("订单编号重复，请修改后重新追加"));

    // Choosing a row by a click fills the editor; 修改 keeps the number.
    const QRect cell = m->Grid1->visualItemRect(m->Grid1->item(2, 3));
    QTest::mouseClick(m->Grid1->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(m->Text1->text(), QStringLiteral("2LP10116"));
    QCOMPARE(m->Text2->text(), QStringLiteral("4"));
    QCOMPARE(m->Combo2->currentText(), QStringLiteral("本地"));
    // The typed new number is ignored by 修改; the chosen order keeps 2LP10116.
    m->Text1->setText("9ZZ99999");
    m->Text2->setText("8");
    m->Text4->setText("41");
    QTest::mouseClick(m->ModifyButton, Qt::LeftButton);
    QCOMPARE(t_->prompter.lastText(), QStringLiteral("订单修改完毕"));
    QCOMPARE(m->Text1->text(), QStringLiteral("2LP10116"));
    QCOMPARE(cellText(m->Grid1, 2, 1), QStringLiteral("2LP10116"));
    QCOMPARE(cellText(m->Grid1, 2, 3), QStringLiteral("8"));
    QCOMPARE(rowsOf(connection(), "select 数量,总额 from 市场订单 where 订单号='2LP10116'"), (Rows{{"8", "41"}}));
    QCOMPARE(scalar("select count(*) from 市场订单 where 订单号='9ZZ99999'"), std::string("0"));
    // Quantity 18 - 4 + 8 = 22; total 60 + 33 - 20 + 41 = 114.
    QCOMPARE(m->V数量合计->text(), QStringLiteral("22"));
    QCOMPARE(m->V总额合计->text(), QStringLiteral("114"));

    // Delete: No keeps everything, Yes removes the order and its row.
    m->Grid1_Click(3);
    QTest::mouseClick(m->DeleteButton, Qt::LeftButton);
    QCOMPARE(t_->prompter.questions.back(), QStringLiteral("要删除此订单吗？"));
    QCOMPARE(scalar("select count(*) from 市场订单"), std::string("4"));
    QCOMPARE(gridNumbers(m).size(), 4);
    t_->prompter.answers.push_back(true);
    QTest::mouseClick(m->DeleteButton, Qt::LeftButton);
    QCOMPARE(t_->prompter.lastText(), QStringLiteral("订单删除完毕"));
    QCOMPARE(gridNumbers(m), (QStringList{"1LP10116", "2LP10116", "1LP10108"}));
    QCOMPARE(scalar("select count(*) from 市场订单 where 订单号='2RP20116'"), std::string("0"));
    // Deleting the quantity-3 order leaves 22 - 3 = 19.
    QCOMPARE(m->V数量合计->text(), QStringLiteral("19"));
    m->右侧初始化();
    QTest::mouseClick(m->DeleteButton, Qt::LeftButton);
    QCOMPARE(t_->prompter.lastText(), QStringLiteral("请选择订单"));

    // Search, narrowing search, the blank item, reset.
    QTest::mouseClick(m->SearchButton, Qt::LeftButton);
    QCOMPARE(t_->prompter.lastText(), QStringLiteral("请正确设定检索条件"));
    QCOMPARE(m->Combo4->currentText(), QStringLiteral("年度"));
    QCOMPARE(m->List1->count(), 6);
    // Row 1 is year 2, which leaves 2LP10116 with its modified quantity 8.
    m->List1->setCurrentRow(1);  // "2"
    QTest::mouseClick(m->SearchButton, Qt::LeftButton);
    QCOMPARE(gridNumbers(m), (QStringList{"2LP10116"}));
    QCOMPARE(m->SearchButton->text(), QStringLiteral("在结果中检索"));
    QCOMPARE(m->V数量合计->text(), QStringLiteral("8"));
    // Searching within that result for 区域 finds nothing, because the remaining order is 本地.
    m->Combo4->setCurrentText(QStringLiteral("市场"));
    m->List1->setCurrentRow(1);  // 区域
    QTest::mouseClick(m->SearchButton, Qt::LeftButton);
    QVERIFY(gridNumbers(m).isEmpty());
    QCOMPARE(m->V数量合计->text(), QStringLiteral("0"));
    // 重置 restores all three orders, their total and the search caption.
    QTest::mouseClick(m->ResetButton, Qt::LeftButton);
    QCOMPARE(m->SearchButton->text(), QStringLiteral("开始检索"));
    QCOMPARE(gridNumbers(m).size(), 3);
    QCOMPARE(m->V数量合计->text(), QStringLiteral("19"));
    // The 条件1 list begins with a blank item; choosing it yields two orders totalling 33 + 41 = 74.
    m->Combo4->setCurrentText(QStringLiteral("条件1"));
    QCOMPARE(m->List1->item(0)->text(), QStringLiteral(" "));
    m->List1->setCurrentRow(0);
    QTest::mouseClick(m->SearchButton, Qt::LeftButton);
    QCOMPARE(gridNumbers(m), (QStringList{"1LP10108", "2LP10116"}));
    QCOMPARE(m->V总额合计->text(), QStringLiteral("74"));
  }

 private:
  // Owns the per-test harness; init creates it and cleanup destroys it.
  std::unique_ptr<testing_support::WindowTest> t_;
};

// QTEST_MAIN creates the application and runs each private slot, with init and cleanup around
// every one; the moc include is needed because Q_OBJECT is declared in this .cpp.
QTEST_MAIN(Form14Test)
#include "Form14Test.moc"
