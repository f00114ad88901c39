/*
 * Drives the initialization window sysini0_主界面 and the opening-report dialog ReportFirst through a
 * scripted prompter. It checks the texts and loaded values, the input refusals, the confirmation
 * and import questions, the reporting of a missing order file or a database error, and the
 * dialog's live totals, refusal, extraction and cancel. init() gives each test a fresh WindowTest.
 * runWith types a company count and a cash amount and clicks 确定, and the prompter's answers list
 * answers the questions in the order they are asked.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "orders/OrderFile.h"
#include "setup/SystemInitialization.h"
#include "setup/windows/ReportFirst.h"
#include "setup/windows/sysini0_主界面.h"
#include "state/ProgramState.h"
#include "support/WindowTest.h"
#include "ui/HoverLink.h"
#include "ui/Text.h"

namespace {

// Asked before every change of contest size.
const QString kConfirm = QStringLiteral("你确定要进行赛场规模重新设定吗？");
const QString kDone = QStringLiteral("企业规模设置完毕");

}  // namespace

class SetupWindowsTest : public QObject {
  Q_OBJECT

  db::Connection& connection() { return t_->connection(); }
  // The first value of the query as text.
  std::string scalar(const std::string& sql) { return t_->scalar(sql); }
  void initialize(const std::string& companies, const std::string& cash, bool startup) {
    // Runs the initialization directly on the shared program state, without the window.
    setup::runInitialization(connection(), state::program(), {companies, "6", cash, startup});
  }
  std::vector<QString> shownTexts() const { return t_->prompter.shownTexts(); }
  // Runs `act` on the next modal dialog once it is shown; a dialog left open is closed.
  void onNextModal(std::function<void(QDialog*)> act) {
    // With a 0 ms delay the timer fires once the modal dialog's own event loop runs, so the active
    // modal widget is that dialog. Rejecting a dialog still open lets the blocking call return.
    QTimer::singleShot(0, this, [act] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      act(dialog);
      if (dialog->isVisible()) dialog->reject();
    });
  }
  // Combo1 is editable, so any text can be entered as the company count.
  void runWith(setup::sysini0_主界面& w, const QString& companies, const QString& cash) {
    w.Combo1->setEditText(companies);
    w.Text1->setText(cash);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
  }

 private slots:
  void init() { t_ = std::make_unique<testing_support::WindowTest>(); }

  void cleanup() { t_.reset(); }

  void initializationWindowShowsItsTexts() {
    setup::sysini0_主界面 w;
    QCOMPARE(w.windowTitle(), QStringLiteral("系统初始化"));
    QCOMPARE(w.Label8->text(), QStringLiteral("系统初始化"));
    QCOMPARE(w.Label9->text(), QStringLiteral("赛场规模"));
    QCOMPARE(w.Label14->text(), QStringLiteral("企业数量："));
    QCOMPARE(w.Label12->text(), QStringLiteral("个"));
    QCOMPARE(w.Label10->text(), QStringLiteral("经营时间："));
    QCOMPARE(w.Label13->text(), QStringLiteral("年"));
    QCOMPARE(w.CheckBox1->text(), QStringLiteral("创业模式"));
    QCOMPARE(w.Label2->text(), QStringLiteral("现金："));
    QCOMPARE(w.Label11->text(), QStringLiteral("期初报表设置"));
    QCOMPARE(w.Command1->text(), QStringLiteral("确定"));
    QCOMPARE(w.findChild<QComboBox*>("Combo1"), w.Combo1);
    // The company count offers 1 to 16 and the years offer only 6.
    QCOMPARE(w.Combo1->count(), 16);
    QCOMPARE(w.Combo1->itemText(0), QStringLiteral("1"));
    QCOMPARE(w.Combo1->itemText(15), QStringLiteral("16"));
    QCOMPARE(w.Combo2->count(), 1);
    QCOMPARE(w.Combo2->itemText(0), QStringLiteral("6"));
    // A new database: 16 companies stored, no opening sheet yet.
    QCOMPARE(w.Combo1->currentText(), QStringLiteral("16"));
    QCOMPARE(w.Combo2->currentText(), QStringLiteral("6"));
    QVERIFY(!w.CheckBox1->isChecked());
    // 20 is the cash for a contest that is not a startup one.
    QCOMPARE(w.Text1->text(), QStringLiteral("20"));
    QVERIFY(t_->prompter.shown.empty());
  }

  // The stored startup contest loads with its 70 cash. Unticking the box sets 20 and ticking it
  // again sets 65, so the box writes fixed amounts and the stored 70 is not restored.
  void loadShowsAStartupContestAndTheBoxSetsTheCash() {
    initialize("8", "70", true);
    setup::sysini0_主界面 w;
    QCOMPARE(w.Combo1->currentText(), QStringLiteral("8"));
    QVERIFY(w.CheckBox1->isChecked());
    QCOMPARE(w.Text1->text(), QStringLiteral("70"));
    w.CheckBox1->click();
    QCOMPARE(w.Text1->text(), QStringLiteral("20"));
    w.CheckBox1->click();
    QCOMPARE(w.Text1->text(), QStringLiteral("65"));
  }

  // For 3 companies only the confirmation is asked and no import question follows. 广告费 gets 30
  // rows per company, 3 × 30 = 90.
  void threeCompaniesGetNoImportQuestion() {
    setup::sysini0_主界面 w;
    t_->prompter.answers = {true};
    runWith(w, "3", "20");
    QCOMPARE(t_->prompter.questions, std::vector<QString>{kConfirm});
    QCOMPARE(shownTexts(), std::vector<QString>{kDone});
    QCOMPARE(t_->prompter.shown[0].title, QStringLiteral("zorada"));
    QCOMPARE(t_->prompter.shown[0].icon, ui::Icon::Information);
    QVERIFY(w.Command1->isEnabled());
    QCOMPARE(state::program().CompanyCount, 3);
    // S1 is in 公司信息 as well but is not a contest company.
    QCOMPARE(scalar("select count(*) from 公司信息 where 公司编号<>'S1'"), std::string("3"));
    QCOMPARE(scalar("select 股东资本 from T资产负债表 where 公司名称='U3'"), std::string("50"));
    QCOMPARE(scalar("select count(*) from 广告费"), std::string("90"));
  }

  // Each refusal shows its message without asking the confirmation. The valid case is answered No.
  // Either way the stored size of 4 companies is unchanged.
  void refusalsAndNoChangeNothing() {
    initialize("4", "20", false);
    struct Case {
      QString companies, years, cash;
      QString message;  // empty: the teacher answers No to the confirmation
    } cases[] = {
        {"", "6", "20", QStringLiteral("请设定企业数量")},
        {"八", "6", "20", QStringLiteral("请设定企业数量")},
        {"8", "", "20", QStringLiteral("请设定经营时间")},
        {"8", "6", "abc", QStringLiteral("请输入正确的现金数额")},
        {"8", "6", "20", {}},
    };
    for (const auto& c : cases) {
      // A fresh prompter for each case, with no answers and no records.
      t_->prompter = ui::ScriptedPrompter{};
      setup::sysini0_主界面 w;
      w.Combo2->setEditText(c.years);
      runWith(w, c.companies, c.cash);
      if (c.message.isEmpty()) {
        QCOMPARE(t_->prompter.questions, std::vector<QString>{kConfirm});
        QVERIFY(t_->prompter.shown.empty());
      } else {
        QVERIFY(t_->prompter.questions.empty());
        QCOMPARE(shownTexts(), std::vector<QString>{c.message});
      }
      QCOMPARE(state::program().CompanyCount, 4);
      QCOMPARE(scalar("select count(*) from T资产负债表"), std::string("4"));
      QCOMPARE(scalar("select 企业数量 from 规则库_重要参数"), std::string("4"));
    }
  }

  // A ready-made order file for 8 companies is written into the orders folder from a source
  // database with one forecast and one order. Answering yes to both questions imports it, and the
  // forecast's 30 arrives.
  void eightCompaniesImportTheReadyMadeFile() {
    testing_support::TempDatabase source;
    source.connection().execute("insert into 市场预测 values('1','L','P1','30','5.1')");
    source.connection().execute(
        "insert into 市场订单 values('1LP10108','P1','4','5.3','21','2','','本地','1','','','','','','')");
    std::filesystem::create_directories(state::program().programFolder / "orders");
    orders::writeOrderFile(source.connection(),
                           state::program().programFolder / "orders" / orders::readyMadeOrderFileName(8), 8, true);

    setup::sysini0_主界面 w;
    t_->prompter.answers = {true, true};
    runWith(w, "8", "20");
    QCOMPARE(t_->prompter.questions, (std::vector<QString>{kConfirm, QStringLiteral("导入8组市场预测及订单吗？")}));
    QCOMPARE(shownTexts(), std::vector<QString>{kDone});
    QCOMPARE(scalar("select 产量 from 市场预测"), std::string("30"));
    // 8 × 30 = 240 rows of 广告费.
    QCOMPARE(scalar("select count(*) from 广告费"), std::string("240"));
  }

  // Declining the import ends without any message, not even the completion one. 公司业务标志信息 already
  // holds 8 rows, so the size was set before the import question.
  void importAnsweredNoEndsWithoutMessage() {
    setup::sysini0_主界面 w;
    t_->prompter.answers = {true, false};
    runWith(w, "8", "20");
    QCOMPARE(t_->prompter.questions.size(), size_t(2));
    QVERIFY(t_->prompter.shown.empty());
    QVERIFY(w.Command1->isEnabled());
    QCOMPARE(scalar("select count(*) from 公司业务标志信息"), std::string("8"));
  }

  // No order file exists for 6 companies, so the error names the expected path followed by a
  // newline and more text. The completion message still follows, and the new size stays set.
  void aMissingOrderFileIsReportedAndTheSizeStaysSet() {
    setup::sysini0_主界面 w;
    t_->prompter.answers = {true, true};
    runWith(w, "6", "20");
    auto texts = shownTexts();
    QCOMPARE(texts.size(), size_t(2));
    QString path = ui::text((state::program().programFolder / "orders" / "9年_6组_市场订单.csv").string());
    QVERIFY2(texts[0].startsWith(QStringLiteral("导入订单文件失败: ") + path + "\n"), qPrintable(texts[0]));
    QVERIFY(texts[0].size() > (QStringLiteral("导入订单文件失败: ") + path + "\n").size());
    QCOMPARE(texts[1], kDone);
    QCOMPARE(state::program().CompanyCount, 6);
    QCOMPARE(scalar("select count(*) from T资产负债表"), std::string("6"));
  }

  // With 广告费 dropped the size change fails. The message names the table, and the sheets still hold
  // the earlier 4 companies.
  void aDatabaseErrorIsShownWithItsDescription() {
    initialize("4", "20", false);
    connection().execute("drop table 广告费");
    setup::sysini0_主界面 w;
    t_->prompter.answers = {true};
    runWith(w, "8", "20");
    auto texts = shownTexts();
    QCOMPARE(texts.size(), size_t(1));
    QVERIFY2(texts[0].startsWith(QStringLiteral("赛场规模设置失败: ")) && texts[0].contains(QStringLiteral("广告费")),
             qPrintable(texts[0]));
    QVERIFY(w.Command1->isEnabled());
    QCOMPARE(scalar("select count(*) from T资产负债表"), std::string("4"));
  }

  // Clicking inside the 期初报表设置 label opens ReportFirst modally. Typed cells update the totals at
  // once: cash 30 gives assets 115, and capital 60 gives 105 - 50 + 60 = 115. After the dialog
  // saves, the window reloads its cash from the stored sheet and 公司信息 holds capital 60.
  void openingReportsOpenFromTheLinkAndCashIsReloaded() {
    initialize("3", "20", false);
    setup::sysini0_主界面 w;
    bool seen = false;
    onNextModal([&](QDialog* dialog) {
      seen = true;
      QCOMPARE(dialog->objectName(), QStringLiteral("ReportFirst"));
      QCOMPARE(dialog->windowTitle(), QStringLiteral("财务报表初始化"));
      auto* grid = dialog->findChild<QTableWidget*>("Grid3");
      QVERIFY(grid);
      grid->item(2, 1)->setText("30");
      grid->item(9, 4)->setText("60");
      QCOMPARE(grid->item(13, 1)->text(), QStringLiteral("115"));
      QCOMPARE(grid->item(13, 4)->text(), QStringLiteral("115"));
      QTest::mouseClick(dialog->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    });
    QTest::mouseClick(w.Label11, Qt::LeftButton, {}, QPoint(4, 4));
    QVERIFY(seen);
    QCOMPARE(shownTexts(), std::vector<QString>{QStringLiteral("财务报表设定完毕")});
    QCOMPARE(w.Text1->text(), QStringLiteral("30"));
    QCOMPARE(scalar("select 股本 from 公司信息 where 公司编号='U2'"), std::string("60"));
  }

  void reportWindowShowsTheSheetAndRefusesAnUnbalancedOne() {
    initialize("3", "20", false);
    setup::ReportFirst r;
    QCOMPARE(r.windowTitle(), QStringLiteral("财务报表初始化"));
    QCOMPARE(r.Label1->text(), QStringLiteral("财务报表初始化设置"));
    QCOMPARE(r.Command2->text(), QStringLiteral("从初始化中提取数据"));
    QCOMPARE(r.Command1->text(), QStringLiteral("确定"));
    QCOMPARE(r.Command3->text(), QStringLiteral("取消"));
    QCOMPARE(r.Grid3->rowCount(), 14);
    QCOMPARE(r.Grid3->columnCount(), 6);
    QCOMPARE(r.Grid3->item(0, 3)->text(), QStringLiteral("负债和所有者权益"));
    QCOMPARE(r.Grid3->item(2, 0)->text(), QStringLiteral("   现金"));
    QCOMPARE(r.Grid3->item(9, 0)->text(), QStringLiteral("  土地和建筑"));
    // 2500 twips at 15 twips per pixel.
    QCOMPARE(r.Grid3->columnWidth(0), 2500 / 15);
    QCOMPARE(r.Grid3->item(13, 1)->foreground().color(), QColor(255, 0, 0));
    const int totalRows[] = {7, 12, 13};
    const char* assets[] = {"52", "53", "105"};
    const char* liabilities[] = {"41", "64", "105"};
    for (int i = 0; i < 3; ++i) {
      QCOMPARE(r.Grid3->item(totalRows[i], 1)->text(), QString(assets[i]));
      QCOMPARE(r.Grid3->item(totalRows[i], 4)->text(), QString(liabilities[i]));
    }
    QVERIFY(r.Grid3->item(2, 1)->flags() & Qt::ItemIsEditable);
    // Total cells are not editable.
    QVERIFY(!(r.Grid3->item(13, 1)->flags() & Qt::ItemIsEditable));

    // Cash typed in and 确定 pressed while the cell is still being edited.
    r.show();
    QVERIFY(QTest::qWaitForWindowExposed(&r));
    r.Grid3->setCurrentCell(2, 1);
    // F2 opens the editor on the current cell.
    QTest::keyClick(r.Grid3, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(r.Grid3->indexWidget(r.Grid3->model()->index(2, 1)));
    QVERIFY(editor);
    editor->setText("30");
    // Clicking 确定 counts the open editor's text, so the assets total becomes 115 and the sheet is
    // refused.
    QTest::mouseClick(r.Command1, Qt::LeftButton);
    QCOMPARE(r.Grid3->item(13, 1)->text(), QStringLiteral("115"));
    QCOMPARE(shownTexts(), std::vector<QString>{QStringLiteral("资产负债表试算不平衡，请重新编写")});
    QCOMPARE(t_->prompter.shown[0].title, QStringLiteral("zorada"));
    // The dialog stays open after the refusal, so its result is still Rejected, and the stored
    // cash is still 20.
    QCOMPARE(r.result(), int(QDialog::Rejected));
    QCOMPARE(scalar("select 现金 from T资产负债表 where 公司名称='U1'"), std::string("20"));

    // Extraction leaves only what initialization decided.
    QTest::mouseClick(r.Command2, Qt::LeftButton);
    QCOMPARE(r.Grid3->item(2, 1)->text(), QStringLiteral("20"));
    QCOMPARE(r.Grid3->item(3, 1)->text(), QString());
    QCOMPARE(r.Grid3->item(13, 1)->text(), QStringLiteral("20"));
    QCOMPARE(r.Grid3->item(13, 4)->text(), QStringLiteral("65"));
    QCOMPARE(r.Grid3->item(2, 0)->text(), QStringLiteral("   现金"));
  }

  void reportWindowCancelWritesNothing() {
    initialize("3", "20", false);
    setup::ReportFirst r;
    r.show();
    r.Grid3->item(3, 1)->setText("25");
    r.Grid3->item(2, 4)->setText("50");
    // Cancel closes the dialog with no message and no write, so U1's stored receivable is still
    // 15.
    QTest::mouseClick(r.Command3, Qt::LeftButton);
    QVERIFY(!r.isVisible());
    QCOMPARE(r.result(), int(QDialog::Rejected));
    QVERIFY(t_->prompter.shown.empty());
    QCOMPARE(scalar("select 应收款 from T资产负债表 where 公司名称='U1'"), std::string("15"));
  }

 private:
  std::unique_ptr<testing_support::WindowTest> t_;
};

// Runs the test object's private slots as the executable's test cases, with init() before each and
// cleanup() after each.
QTEST_MAIN(SetupWindowsTest)
#include "SetupWindowsTest.moc"
