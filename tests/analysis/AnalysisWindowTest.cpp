/*
 * Qt tests of the analysis window and the order statistics. Before each test, init builds a fresh
 * database through WindowTest, sets the current year to 2, and stores three taken orders and a
 * profit row for U1; cleanup drops it. The tests click the window's buttons and read its labels,
 * grids and chart labels. Modal dialogs are handled by whenModal, which retries through the event
 * loop until a modal dialog is active and then runs its action inside that dialog's loop.
 */
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "analysis/windows/AnalysisChart.h"
#include "analysis/windows/DupontFrame.h"
#include "analysis/windows/analyze1.h"
#include "app/Windows.h"
#include "db/Quote.h"
#include "scoring/windows/OrderSee.h"
#include "scoring/windows/ViewOrder.h"
#include "state/ProgramState.h"
#include "support/WindowTest.h"

namespace {

QString cell(QTableWidget* table, int row, int column) {
  auto* item = table->item(row, column);
  // A cell never filled has no item and reads as empty text.
  return item ? item->text() : QString();
}

}  // namespace

class AnalysisWindowTest : public QObject {
  Q_OBJECT

  void insert(const std::string& table, const std::vector<std::string>& values) {
    std::string list;
    // The values are quoted and joined with commas in the table's column order, with no column
    // list.
    for (const auto& v : values) list += (list.empty() ? "" : ",") + db::quote(v);
    t_->connection().execute("insert into " + table + " values(" + list + ")");
  }
  void order(const std::string& number, const std::string& market, const std::string& company,
             const std::string& total) {
    // Every order is a year-2 order of P1; only the number, market, company and total vary.
    insert("市场订单", {number, "P1", "2", "5", total, "2", "", market, "2", company, "", "", "", "", ""});
  }
  // Runs the action once the next modal dialog is shown.
  void whenModal(std::function<void(QDialog*)> act) {
    // A zero-delay timer fires once the caller has entered the modal loop. While no modal dialog
    // is active, the action queues itself again, so it keeps trying until one appears.
    QTimer::singleShot(0, this, [this, act] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog) return whenModal(act);
      act(dialog);
    });
  }

  std::unique_ptr<testing_support::WindowTest> t_;

 private slots:
  // The analysis window reaches the statistics through the window registry, as in the program.
  void initTestCase() { app::registerWindows(); }

  void init() {
    t_ = std::make_unique<testing_support::WindowTest>();
    state::program().CurrentYear = "2";
    order("2-1", "本地", "U1", "30");
    order("2-2", "本地", "U2", "10");
    order("2-3", "国际", "U2", "80");
    // Only U1 gets a profit row for year 2; U2 has none, which the Dupont case relies on.
    insert("T利润表", {"U1", "2", "100", "40", "60", "20", "40", "20", "20", "8", "0", "12", "0", "12"});
  }
  void cleanup() { t_.reset(); }

  void opensOnMarketShareOfAllMarkets() {
    analysis::analyze1 window;
    window.show();
    QCOMPARE(window.Label1->text(), QStringLiteral("第2年--全部市场占有率情况分析"));
    QVERIFY(window.Chart1->isVisible());
    QVERIFY(window.Frame1->isVisible());
    QVERIFY(!window.Frame2->isVisible());
    // All markets: U1 has 30 of 120 (25.00%) and U2 has 10 + 80 = 90 of 120 (75.00%).
    QCOMPARE(window.Chart1->shownLabels(), (QStringList{QStringLiteral("25.00%"), QStringLiteral("75.00%")}));
    // 16 companies: U17 … U24 hidden.
    QVERIFY(window.Option3[15]->isVisibleTo(window.Frame2));
    QVERIFY(!window.Option3[16]->isVisibleTo(window.Frame2));
    // On screen 亚洲 stands before 国际.
    QVERIFY(window.Option2[5]->x() < window.Option2[4]->x());
    QTest::mouseClick(window.Option2[1], Qt::LeftButton);
    QCOMPARE(window.Label1->text(), QStringLiteral("第2年--本地市场占有率情况分析"));
    // In 本地 the labels remain shares of the 120 total: 30 / 120 = 25.00% and 10 / 120 = 8.33%.
    QCOMPARE(window.Chart1->shownLabels(), (QStringList{QStringLiteral("25.00%"), QStringLiteral("8.33%")}));
  }

  void switchingShowsEachDisplayAndSelector() {
    analysis::analyze1 window;
    window.show();
    struct Case {
      int button;
      QString title;
      QWidget* display;
      QWidget* selector;
    };
    const std::vector<Case> cases{
        {1, QStringLiteral("第2年--广告投入产出分析"), window.Chart1, nullptr},
        {2, QStringLiteral("第2年--五力指标分析"), window.Grid1, nullptr},
        {3, QStringLiteral("第2年--成本结构分析"), window.Chart1, nullptr},
        {4, QStringLiteral("第2年--成本结构变化分析U1"), window.Chart1, window.Frame2},
        {5, QStringLiteral("第2年--杜邦分析法U1"), window.Frame3, window.Frame2},
        {0, QStringLiteral("第2年--全部市场占有率情况分析"), window.Chart1, window.Frame1},
    };
    for (const auto& c : cases) {
      QTest::mouseClick(window.Option1[c.button], Qt::LeftButton);
      QCOMPARE(window.Label1->text(), c.title);
      // Exactly one display is visible for each case, and at most one selector.
      for (QWidget* display : {static_cast<QWidget*>(window.Chart1), static_cast<QWidget*>(window.Grid1),
                               static_cast<QWidget*>(window.Frame3)})
        QCOMPARE(display->isVisible(), display == c.display);
      for (QWidget* selector : {window.Frame1, window.Frame2, window.Frame4})
        QCOMPARE(selector->isVisible(), selector == c.selector);
    }
    QTest::mouseClick(window.Option1[1], Qt::LeftButton);
    QCOMPARE(window.Chart1->shownLabels().size(), 16);
    QTest::mouseClick(window.Option1[2], Qt::LeftButton);
    QCOMPARE(cell(window.Grid1, 0, 3), QStringLiteral("U1"));
    QCOMPARE(cell(window.Grid1, 1, 3), QStringLiteral("60.0%"));
    QCOMPARE(window.Grid1->rowSpan(1, 0), 4);
    QTest::mouseClick(window.Option1[5], Qt::LeftButton);
    QCOMPARE(window.Frame3->valueLabel(QStringLiteral("L销售净利率"))->text(), QStringLiteral("10.0%"));
    QTest::mouseClick(window.Option3[1], Qt::LeftButton);
    QCOMPARE(window.Label1->text(), QStringLiteral("第2年--杜邦分析法U2"));
    // U2 has no profit row, so its ratio reads 未计算 and its net profit label reads 0.
    QCOMPARE(window.Frame3->valueLabel(QStringLiteral("L销售净利率"))->text(), QStringLiteral("未计算"));
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("L净利"))->text(), QStringLiteral("0"));
  }

  void orderTotalsOpensStatisticsAndReturnsToMarketShare() {
    analysis::analyze1 window;
    window.show();
    // Another analysis is chosen first, so the return to market share after the statistics close
    // is a real change.
    QTest::mouseClick(window.Option1[3], Qt::LeftButton);
    bool opened = false;
    whenModal([&](QDialog* dialog) {
      auto* view = qobject_cast<QDialog*>(dialog);
      opened = view->objectName() == QStringLiteral("ViewOrder");
      dialog->close();
    });
    // The click blocks in the statistics' modal loop until the whenModal action closes the dialog.
    QTest::mouseClick(window.Option1[6], Qt::LeftButton);
    QVERIFY(opened);
    QCOMPARE(window.analysis(), analysis::Analysis::MarketShare);
    QVERIFY(window.Option1[0]->isChecked());
    QCOMPARE(window.Label1->text(), QStringLiteral("第2年--全部市场占有率情况分析"));
  }

  void statisticsClickOpensTheCompanysOrders() {
    state::program().CurrentYear = "9";  // outside the contest: year 1
    scoring::ViewOrder view;
    QCOMPARE(view.Combo1->currentText(), QStringLiteral("第1年"));
    // The combo box holds six year entries.
    QCOMPARE(view.Combo1->count(), 6);
    view.Combo1->setCurrentIndex(1);
    view.show();
    QCOMPARE(cell(view.Grid1, 7, 23), QStringLiteral("80"));  // U2 国际 P1 amount
    QCOMPARE(view.Grid1->columnSpan(0, 3), 4);
    QStringList rows;
    QString heading, state;
    whenModal([&](QDialog* dialog) {
      auto* see = static_cast<scoring::OrderSee*>(dialog);
      heading = see->Label1->text();
      state = QString::fromStdString(see->company() + "/" + std::to_string(see->year()));
      for (int r = 1; r < see->Grid3->rowCount(); ++r) rows << cell(see->Grid3, r, 1) + ":" + cell(see->Grid3, r, 6);
      QCOMPARE(cell(see->Grid3, see->Grid3->rowCount() - 1, 0), QStringLiteral("合计"));
      QCOMPARE(see->SSTab1->tabText(0), QStringLiteral("全部订单"));
      QVERIFY(!see->Command1->isVisibleTo(see));
      QVERIFY(see->Command4->isVisibleTo(see));
      QVERIFY(see->penaltyLabel->text().contains(QStringLiteral("20%")));
      see->Grid3_Click(1);
      QCOMPARE(see->Text[0]->text(), QStringLiteral("2-2"));
      dialog->close();
    });
    // This opens OrderSee modally, and the whenModal action reads it and closes it before the call
    // returns.
    view.Grid1_Click(7, 23);
    QCOMPARE(heading, QStringLiteral("U2公司  订单查阅业务"));
    QCOMPARE(state, QStringLiteral("U2/2"));
    // The list holds U2's two orders, 10 and 80, then the total line, with an empty order number
    // and 90.
    QCOMPARE(rows, (QStringList{QStringLiteral("2-2:10"), QStringLiteral("2-3:80"), QStringLiteral(":90")}));
    // A click on an empty cell or a company code opens nothing.
    view.Grid1_Click(7, 24);
    view.Grid1_Click(7, 0);
    // No modal dialog is active after the clicks that open nothing.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
  }
};

QTEST_MAIN(AnalysisWindowTest)
#include "AnalysisWindowTest.moc"
