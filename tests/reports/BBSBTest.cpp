/*
 * These tests drive the BBSB report-declaration window the way a user would. Option1 picks a
 * company and Option2 shows one of three frames: Grid1 for the expense report, Grid2 for the
 * profit report and Grid3 for the balance sheet. init seeds two companies, makes year 2 current
 * and stores U1's year-1 balance sheet, which supplies the opening values. The type and commit
 * helpers go through real key events and the cell editor, so figures reach the window as typed
 * input. The cases cover loading, the chained recalculation across the three reports, cursor
 * placement, auto fill, provisional save, submit and database failures.
 */
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "db/Quote.h"
#include "reports/ReportDeclaration.h"
#include "reports/windows/BBSB.h"
#include "state/ProgramState.h"
#include "support/WindowTest.h"
#include "ui/GridAdapter.h"

namespace {

using testing_support::Rows;
using testing_support::rowsOf;

// The scripted prompter, also keeping the questions' titles.
class Prompter : public ui::ScriptedPrompter {
 public:
  // Filled in call order alongside the base class's questions, so each title can be matched to its
  // question.
  std::vector<QString> questionTitles;
  // Records the title, then defers to the base, so scripted answers still decide the result.
  bool question(QWidget* parent, const QString& text, const QString& title) override {
    questionTitles.push_back(title);
    return ScriptedPrompter::question(parent, text, title);
  }
};

// Cells without an item read as an empty string, so blank cells compare without null checks.
QString cell(QTableWidget* table, int row, int column) {
  auto* item = table->item(row, column);
  return item ? item->text() : QString();
}

}  // namespace

class BBSBTest : public QObject {
  Q_OBJECT

  db::Connection& connection() { return t_->connection(); }
  std::string scalar(const std::string& sql) { return t_->scalar(sql); }
  std::vector<QString> shownTexts() const { return prompter_.shownTexts(); }

  // Uses the code as both company number and name, followed by ten blank columns, with the equity
  // last. The business-flag row is created too, because provisionalSaveIsRefusedWhileLocked
  // updates it.
  void addCompany(const std::string& code, const std::string& equity) {
    std::string empties;
    for (int i = 0; i < 10; ++i) empties += ",''";
    connection().execute("insert into 公司信息 values(" + db::quote(code) + "," + db::quote(code) +
                         ",'','50','1','广告业务'" + empties + "," + db::quote(equity) + ")");
    connection().execute("insert into 公司业务标志信息 values(" + db::quote(code) + ",'0','0','1')");
  }
  // Figures are quoted in the given order after company and year. Their count must match the
  // target table's remaining columns.
  void storeRow(const std::string& table, const std::string& company, const std::string& year,
                const std::vector<std::string>& figures) {
    std::string values = db::quote(company) + "," + db::quote(year);
    for (const auto& f : figures) values += "," + db::quote(f);
    connection().execute("insert into " + table + " values(" + values + ")");
  }
  // Gathers the company's rows from all three report tables. init already stores one U1 balance
  // sheet row, so a count of 1 means nothing was written, and 4 means year 2 reached all three
  // tables.
  Rows stored(const std::string& company) {
    Rows out;
    for (const char* table : {"T综合费用明细表", "T利润表", "T资产负债表"}) {
      auto rows = rowsOf(connection(), std::string("select * from ") + table + " where 公司名称=" + db::quote(company) +
                                           " order by 经营年度");
      out.insert(out.end(), rows.begin(), rows.end());
    }
    return out;
  }
  std::string equity(const std::string& company) {
    return scalar("select 当前权益 from 公司信息 where 公司编号=" + db::quote(company));
  }

  // The open cell editor of a grid, if any.
  static QLineEdit* editorOf(QTableWidget* table) {
    for (auto* editor : table->viewport()->findChildren<QLineEdit*>())
      if (editor->isVisible()) return editor;
    return nullptr;
  }
  // Types into a cell of a shown grid: the first key opens the editor, the rest go to it.
  static void type(QTableWidget* table, int row, int column, const QString& text) {
    // The cell is made current first, so the opening key edits that cell. The text must be
    // non-empty and start with a Latin-1 character. A failing QVERIFY returns only from this
    // helper, but it still fails the test.
    table->setCurrentCell(row, column);
    QTest::keyClick(table, text[0].toLatin1());
    QLineEdit* editor = editorOf(table);
    QVERIFY(editor);
    QTest::keyClicks(editor, text.mid(1));
  }
  // Ends the edit with Enter, as the teacher does.
  static void commit(QTableWidget* table) {
    QLineEdit* editor = editorOf(table);
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    // Without processing events the value would not yet be in the cell, and the editor would still
    // be found.
    QCoreApplication::processEvents();  // the delegate commits on a queued call
    QVERIFY(!editorOf(table));
  }

  // This year's figures of U1 that balance: net profit 5, both sides 65 (opening: capital 50,
  // retained 6, net profit 4).
  static void typeBalanced(reports::BBSB& w) {
    // Each frame is shown before typing, because the editor must be visible. The liabilities side
    // totals 50 capital + (6 + 4) retained + 5 net profit = 65, which equals the 65 of cash.
    w.Option2[1]->click();
    type(w.Grid2, 1, 2, "5");
    commit(w.Grid2);
    w.Option2[2]->click();
    type(w.Grid3, 2, 2, "65");
    commit(w.Grid3);
    type(w.Grid3, 9, 5, "50");
    commit(w.Grid3);
  }

 private slots:
  void init() {
    t_ = std::make_unique<testing_support::WindowTest>();
    ui::setPrompter(&prompter_);
    // Reassigned after registration, so each slot starts with empty queues and records.
    prompter_ = Prompter{};
    addCompany("U1", "50");
    addCompany("U2", "60");
    connection().execute("update 系统参数 set 年度业务点='2'");
    // Year 2 is set both in the table and in program state, so the window declares year 2.
    state::program().CurrentYear = "2";
    // U1's year-1 row supplies opening cash 60 and the 50, 6 and 4 that typeBalanced counts on.
    storeRow("T资产负债表", "U1", "1", {"60", "", "", "", "", "", "", "", "", "", "", "", "", "50", "6", "4"});
  }

  void cleanup() { t_.reset(); }

  void opensOnTheFirstCompanyOfTheCurrentYear() {
    // With five companies, only the first five of the sixteen Option1 buttons show, labelled U1 to
    // U5.
    state::program().CompanyCount = 5;
    state::program().BuildCompanyList();
    // The stored total, 11, is kept here, while U2's total is recalculated on load. That holds
    // because U1's loaded row has no other figures to sum.
    storeRow("T综合费用明细表", "U1", "2", {"4", "7", "", "", "", "", "", "", "", "11"});
    reports::BBSB w;
    QCOMPARE(w.windowTitle(), QStringLiteral("财务报表申报"));
    QCOMPARE(w.Label1->text(), QStringLiteral("U1公司第2年财务报表申报"));
    for (int i = 0; i < 16; ++i) {
      QCOMPARE(w.Option1[i]->isHidden(), i >= 5);
      if (i < 5) QCOMPARE(w.Option1[i]->text(), QStringLiteral("U%1").arg(i + 1));
    }
    QVERIFY(w.Option1[0]->isChecked());
    QVERIFY(w.Option2[0]->isChecked());
    QCOMPARE(w.Option2[0]->text(), QStringLiteral("综合费用表"));
    QCOMPARE(w.Option2[1]->text(), QStringLiteral("利润表"));
    QCOMPARE(w.Option2[2]->text(), QStringLiteral("资产负债表"));
    QVERIFY(!w.Frame1[0]->isHidden() && w.Frame1[1]->isHidden() && w.Frame1[2]->isHidden());
    QCOMPARE(w.Frame1[0]->geometry(), QRect(162, 96, 800, 550));
    QCOMPARE(w.Command4->text(), QStringLiteral("自动获取"));
    QCOMPARE(w.Command1->text(), QStringLiteral("暂时保存"));
    QCOMPARE(w.Command2->text(), QStringLiteral("提 交"));
    QCOMPARE(w.Command3->text(), QStringLiteral("强行提交"));
    QVERIFY(!w.Command3->isEnabled());
    // U1's stored year 2, and the look of the grids.
    QCOMPARE(cell(w.Grid1, 0, 1), QStringLiteral("金额"));
    QCOMPARE(cell(w.Grid1, 2, 0), QStringLiteral("广告费"));
    QCOMPARE(cell(w.Grid1, 2, 1), QStringLiteral("7"));
    QCOMPARE(cell(w.Grid1, 10, 1), QStringLiteral("11"));
    QCOMPARE(w.Grid1->rowCount(), 11);
    QCOMPARE(w.Grid1->columnWidth(0), 4000 / 15);
    QCOMPARE(w.Grid1->rowHeight(5), 30);
    QCOMPARE(w.Grid1->item(2, 1)->background().color(), QColor(224, 224, 224));
    QCOMPARE(w.Grid1->item(3, 1)->background().color(), QColor(255, 255, 255));
    QCOMPARE(w.Grid1->item(10, 1)->background().color(), QColor(128, 128, 128));
    // Label cells are read-only and figure cells editable. Typed input reaches the grids only
    // through those editable cells.
    QVERIFY(!(w.Grid1->item(2, 0)->flags() & Qt::ItemIsEditable));
    QVERIFY(w.Grid1->item(2, 1)->flags() & Qt::ItemIsEditable);
    QCOMPARE(cell(w.Grid3, 13, 3), QStringLiteral("负债和权益合计"));
    QCOMPARE(cell(w.Grid3, 2, 0), QStringLiteral("   现金"));
    QCOMPARE(w.Grid3->item(8, 4)->background().color(), QColor(128, 128, 128));
    QCOMPARE(w.Grid3->item(12, 0)->background().color(), QColor(224, 224, 224));
    QVERIFY(w.Grid3->item(4, 5)->flags() & Qt::ItemIsEditable);
    QVERIFY(!(w.Grid3->item(4, 4)->flags() & Qt::ItemIsEditable));
    QVERIFY(prompter_.shown.empty());
  }

  // Shown first so that frame and viewport sizes are real. The summed column widths and row
  // heights must fit inside the viewport, so the whole balance sheet shows without scrolling.
  void theBalanceSheetShowsWholeInItsFrame() {
    reports::BBSB w;
    w.show();
    w.Option2[2]->click();
    QVERIFY(!w.Frame1[2]->isHidden() && w.Frame1[0]->isHidden());
    QCOMPARE(w.Frame1[2]->geometry(), QRect(162, 96, 800, 550));
    QVERIFY(w.Frame1[2]->rect().contains(w.Grid3->geometry()));
    int width = 0;
    for (int c = 0; c < 6; ++c) width += w.Grid3->columnWidth(c);
    QCOMPARE(width, 2 * ui::GridAdapter::twipsToPixels(2600) + 4 * ui::GridAdapter::twipsToPixels(1600));
    QVERIFY(width <= w.Grid3->viewport()->width());
    int height = 0;
    for (int r = 0; r < 14; ++r) height += w.Grid3->rowHeight(r);
    QCOMPARE(height, 14 * 450 / 15);
    QVERIFY(height <= w.Grid3->viewport()->height());
  }

  void choosingACompanyLoadsItsReports() {
    // Stored totals are left blank, so every total checked below comes from recalculation when the
    // company loads.
    storeRow("T综合费用明细表", "U2", "2", {"4", "3", "", "", "", "", "", "", "", ""});
    storeRow("T利润表", "U2", "2", {"40", "12", "", "", "", "", "", "", "", "", "2", ""});
    storeRow("T利润表", "U2", "1", {"30", "9", "21", "", "", "", "", "", "", "", "", "8"});
    storeRow("T资产负债表", "U2", "1", {"7", "", "", "", "", "", "", "", "", "", "", "", "", "50", "1", "2"});
    storeRow("T资产负债表", "U2", "2", {"9", "", "", "", "", "", "", "", "", "", "", "", "", "50", "", ""});
    reports::BBSB w;
    w.Option1[1]->click();
    QCOMPARE(w.Label1->text(), QStringLiteral("U2公司第2年财务报表申报"));
    QCOMPARE(w.declaration().company(), std::string("U2"));
    QCOMPARE(cell(w.Grid1, 2, 1), QStringLiteral("3"));
    QCOMPARE(cell(w.Grid1, 10, 1), QStringLiteral("7"));  // recalculated: 4 + 3
    QCOMPARE(cell(w.Grid2, 1, 1), QStringLiteral("30"));  // 上年数 from year 1
    QCOMPARE(cell(w.Grid2, 12, 1), QStringLiteral("8"));
    QCOMPARE(cell(w.Grid2, 3, 2), QStringLiteral("28"));   // 40 - 12
    QCOMPARE(cell(w.Grid2, 12, 2), QStringLiteral("19"));  // 28 - 7 - 2
    QCOMPARE(cell(w.Grid3, 2, 1), QStringLiteral("7"));    // 期初 from year 1
    QCOMPARE(cell(w.Grid3, 2, 2), QStringLiteral("9"));
    QCOMPARE(cell(w.Grid3, 10, 5), QStringLiteral("3"));  // retained 1 + net profit 2
    QCOMPARE(cell(w.Grid3, 13, 4), QStringLiteral("53"));
    QCOMPARE(cell(w.Grid3, 13, 5), QStringLiteral("74"));  // taxes 2 + capital 50 + retained 3 + net 19
    // Back to U1: nothing of U2 stays.
    w.Option1[0]->click();
    QCOMPARE(cell(w.Grid1, 2, 1), QString());
    QCOMPARE(cell(w.Grid2, 1, 1), QString());
    QCOMPARE(cell(w.Grid3, 2, 1), QStringLiteral("60"));
  }

  void editsAndGridEventsRecalculate() {
    reports::BBSB w;
    w.show();
    // One typed expense of 12 must flow through all three reports: the expense total, the expense
    // line of the profit report, net profit -12, and the balance sheet's profit cell.
    type(w.Grid1, 3, 1, "12");
    commit(w.Grid1);
    QCOMPARE(cell(w.Grid1, 3, 1), QStringLiteral("12"));
    QCOMPARE(cell(w.Grid1, 10, 1), QStringLiteral("12"));
    QCOMPARE(cell(w.Grid2, 4, 2), QStringLiteral("12"));
    QCOMPARE(cell(w.Grid2, 12, 2), QStringLiteral("-12"));
    QCOMPARE(cell(w.Grid3, 11, 5), QStringLiteral("-12"));
    // A figure the program put into the grid shows in the totals at the next click.
    w.Option2[2]->click();
    // Writes through const_cast straight into the declaration's grid, bypassing the editor. The
    // click on another cell is what triggers the recalculation, bringing 8 into the subtotal and
    // the total.
    const_cast<core::TextGrid&>(w.declaration().set.Grid3).setText(3, 2, "8");
    QTest::mouseClick(w.Grid3->viewport(), Qt::LeftButton, {},
                      w.Grid3->visualRect(w.Grid3->model()->index(4, 2)).center());
    QCOMPARE(cell(w.Grid3, 7, 2), QStringLiteral("8"));
    QCOMPARE(cell(w.Grid3, 13, 2), QStringLiteral("8"));
  }

  void theBalanceSheetCursorRestsOnAClosingValue() {
    reports::BBSB w;
    w.Option2[2]->click();
    struct Case {
      int row, column, toRow, toColumn;
    } cases[] = {{1, 0, 2, 2}, {8, 4, 9, 5}, {0, 1, 2, 2}, {5, 3, 5, 5}, {6, 2, 6, 2}, {12, 5, 12, 5}};
    for (const auto& c : cases) {
      w.Grid3->setCurrentCell(c.row, c.column);
      QCOMPARE(w.Grid3->currentRow(), c.toRow);
      QCOMPARE(w.Grid3->currentColumn(), c.toColumn);
    }
  }

  void autoFillAsksAndFills() {
    // One advertising row and two U1 orders for year 2. The revenue 28 checked later is the
    // orders' 18 + 10, and 12 is 28 - 16.
    connection().execute("insert into 广告费 values('本地','1','2.5','','3','1','1','U1','2')");
    connection().execute(
        "insert into 市场订单 values('2LP30101','P3','3','6','18','2','','本地','2','U1','','','','','')");
    connection().execute(
        "insert into 市场订单 values('2LP10102','P1','2','5','10','2','','本地','2','U1','','','','','')");
    reports::BBSB w;
    w.Option2[1]->click();
    // Answering No must leave every grid untouched.
    prompter_.answers = {false};
    w.Command4->click();
    QCOMPARE(prompter_.questions, std::vector<QString>{QStringLiteral("你确定要由系统【自动获取】报表数据吗？")});
    QCOMPARE(prompter_.questionTitles, std::vector<QString>{QStringLiteral("重要提示")});
    QCOMPARE(cell(w.Grid1, 1, 1), QString());
    QCOMPARE(cell(w.Grid2, 1, 2), QString());

    prompter_.answers = {true};
    w.Command4->click();
    QCOMPARE(cell(w.Grid1, 1, 1), QStringLiteral("4"));
    QCOMPARE(cell(w.Grid1, 2, 1), QStringLiteral("6.5"));
    QCOMPARE(cell(w.Grid1, 10, 1), QStringLiteral("10.5"));
    QCOMPARE(cell(w.Grid2, 1, 2), QStringLiteral("28"));
    QCOMPARE(cell(w.Grid2, 2, 2), QStringLiteral("16"));  // 3 x 4 + 2 x 2
    QCOMPARE(cell(w.Grid2, 3, 2), QStringLiteral("12"));
    QCOMPARE(cell(w.Grid3, 1, 2), QString());  // zero removal
    QVERIFY(prompter_.shown.empty());
    // Auto fill only fills the grids. The stored rows are still just the one from init.
    QCOMPARE(stored("U1").size(), size_t(1));  // nothing written
  }

  void provisionalSaveIsRefusedWhileLocked() {
    struct Case {
      const char* flag;
      const char* currentYear;
    } cases[] = {{"1", "2"}, {"0", "3"}};
    for (const auto& c : cases) {
      connection().execute(std::string("update 公司业务标志信息 set 财务标志='") + c.flag + "' where 公司名称='U1'");
      connection().execute(std::string("update 系统参数 set 年度业务点='") + c.currentYear + "'");
      // Reset per case so shownTexts holds only this case's message.
      prompter_ = Prompter{};
      reports::BBSB w;
      w.show();
      typeBalanced(w);
      w.Command1->click();
      QCOMPARE(shownTexts(), std::vector<QString>{QStringLiteral("报表提交完毕,不能再修改财务报表的任何数据!")});
      QCOMPARE(prompter_.shown[0].title, QStringLiteral("zorada"));
      QCOMPARE(prompter_.shown[0].icon, ui::Icon::Information);
      QCOMPARE(stored("U1").size(), size_t(1));
      QCOMPARE(equity("U1"), std::string("50"));
    }
  }

  void provisionalSaveStoresTheYearOnceAndCarriesTheEquity() {
    reports::BBSB w;
    w.show();
    typeBalanced(w);
    w.Command1->click();
    // The second save must replace the year-2 rows rather than add to them, hence counts of 1. The
    // equity takes the balanced total of 65.
    w.Command1->click();
    QCOMPARE(shownTexts(), (std::vector<QString>{QStringLiteral("报表保存完毕!"), QStringLiteral("报表保存完毕!")}));
    QCOMPARE(prompter_.shown[0].title, QStringLiteral("zorada"));
    QCOMPARE(prompter_.shown[0].icon, ui::Icon::Information);
    QCOMPARE(scalar("select count(*) from T利润表 where 公司名称='U1' and 经营年度='2'"), std::string("1"));
    QCOMPARE(scalar("select count(*) from T综合费用明细表 where 公司名称='U1' and 经营年度='2'"), std::string("1"));
    QCOMPARE(scalar("select 现金 from T资产负债表 where 公司名称='U1' and 经营年度='2'"), std::string("65"));
    QCOMPARE(equity("U1"), std::string("65"));
  }

  void submitRefusesUnbalancedTotalsAlsoWithAFigureStillBeingTyped() {
    reports::BBSB w;
    w.show();
    typeBalanced(w);
    // Typed, not committed: the editor is still open when 提 交 is pressed.
    type(w.Grid3, 3, 2, "5");
    w.Command2->click();
    QCOMPARE(shownTexts(), std::vector<QString>{QStringLiteral("报表数据不正确,不平！")});
    QCOMPARE(prompter_.shown[0].icon, ui::Icon::Information);
    QCOMPARE(cell(w.Grid3, 3, 2), QStringLiteral("5"));
    QCOMPARE(cell(w.Grid3, 13, 2), QStringLiteral("70"));
    QCOMPARE(stored("U1").size(), size_t(1));

    // Typed over again so that the sides agree: submitted, 当前权益 kept.
    type(w.Grid3, 3, 2, "0");
    w.Command2->click();
    QCOMPARE(prompter_.lastText(), QStringLiteral("提交完毕"));
    QCOMPARE(scalar("select 应收款 from T资产负债表 where 公司名称='U1' and 经营年度='2'"), std::string("0"));
    QCOMPARE(stored("U1").size(), size_t(4));
    QCOMPARE(equity("U1"), std::string("50"));
  }

  void aDatabaseErrorIsShownAndTheSaveStops() {
    reports::BBSB w;
    w.show();
    typeBalanced(w);
    // Dropping the balance sheet table makes the save fail part-way. The empty profit table
    // afterwards shows no partial year was left behind, and the equity is not carried.
    connection().execute("drop table T资产负债表");
    w.Command1->click();
    auto texts = shownTexts();
    QCOMPARE(texts.size(), size_t(1));
    QVERIFY2(texts[0].startsWith(QStringLiteral("报表保存失败: ")) && texts[0].contains(QStringLiteral("T资产负债表")),
             qPrintable(texts[0]));
    QCOMPARE(scalar("select count(*) from T利润表"), std::string("0"));
    QCOMPARE(equity("U1"), std::string("50"));

    // A company whose reports cannot load cannot be saved over.
    prompter_ = Prompter{};
    // U2 loads from the dropped table, so loading fails. Save, submit and auto fill are then
    // disabled, so nothing can be written over a company that did not load.
    w.Option1[1]->click();
    QVERIFY(prompter_.lastText().startsWith(QStringLiteral("报表装载失败: ")));
    QVERIFY(!w.Command1->isEnabled() && !w.Command2->isEnabled() && !w.Command4->isEnabled());
  }

 private:
  std::unique_ptr<testing_support::WindowTest> t_;
  // Declared after t_. Each slot reassigns it in init, so its records never carry over between
  // slots.
  Prompter prompter_;
};

QTEST_MAIN(BBSBTest)
#include "BBSBTest.moc"
