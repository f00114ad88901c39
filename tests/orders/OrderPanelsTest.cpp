// The import/export panel and the order card panel of the order window.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/GbkText.h"
#include "db/Quote.h"
#include "orders/OrderFile.h"
#include "orders/windows/Form14.h"
#include "orders/windows/ImportExportPanel.h"
#include "orders/windows/OrderCardPanel.h"
#include "sheet/Workbook.h"
#include "state/ProgramState.h"
#include "support/FileBytes.h"
#include "support/WindowTest.h"

namespace fs = std::filesystem;
using testing_support::bytesOf;
using testing_support::Rows;
using testing_support::rowsOf;

namespace {

// The scripted prompter that also keeps what each save dialog proposed.
class ProposingPrompter : public ui::ScriptedPrompter {
 public:
  // One record per save-dialog call. It keeps the name and filter the panel offered, so a test can
  // check them even when the dialog is cancelled.
  struct Proposal {
    QString name, filter;
  };
  // Grows in call order. Tests read back() for the latest dialog and size() to count how many save
  // dialogs opened, cancelled ones included.
  std::vector<Proposal> proposals;
  // Records the proposal first, then lets the scripted base pick the answer from its queued files.
  // Tests that queue no file see the export treated as cancelled.
  QString saveFileAs(QWidget* parent, const QString& folder, const QString& proposedName,
                     const QString& filter) override {
    proposals.push_back({proposedName, filter});
    return saveFile(parent, folder, proposedName);
  }
};

// Converts a path through path.string(), so it compares equal to the text the panels show in Text6
// and Text8.
QString q(const fs::path& path) { return QString::fromStdString(path.string()); }

}  // namespace

// Each private slot is one Qt Test case. Every case starts from a fresh WindowTest and a reset
// prompter, with both the order table and the forecast table empty.
class OrderPanelsTest : public QObject {
  Q_OBJECT

  db::Connection& connection() { return t_->connection(); }
  // Returns the same object that init registers with ui::setPrompter. Files and answers queued
  // here therefore feed the panels under test.
  ProposingPrompter& prompter() { return prompter_; }
  // Builds a full order row with fixed figures. Only the number goes through db::quote, so a
  // number like "2B'x" is stored intact. Product, market and year are pasted between plain quotes
  // and must not contain one.
  void insertOrder(const std::string& number, const std::string& market, const std::string& year,
                   const std::string& product = "P1") {
    connection().execute("insert into 市场订单 values(" + db::quote(number) + ",'" + product +
                         "','2','5','10','1','','" + market + "','" + year + "','','','','','1','')");
  }
  // Inserts a P1 forecast row with a fixed last value. No argument is quoted, so every argument
  // must be plain text.
  void insertForecast(const std::string& year, const std::string& letter, const std::string& quantity) {
    connection().execute("insert into 市场预测 values('" + year + "','" + letter + "','P1','" + quantity + "','5')");
  }
  // The ORDER BY clauses give a fixed row order, so whole Rows values can be compared with
  // QCOMPARE.
  Rows orders() { return rowsOf(connection(), "select 订单号,市场,年度 from 市场订单 order by 订单号"); }
  Rows forecast() { return rowsOf(connection(), "select 年度,市场,产量 from 市场预测 order by 年度,市场"); }
  // The market: orders A and B, forecast of year 1 (L, R); stored as file, then replaced by C.
  void prepareFileThenChange(const fs::path& file) {
    // Both tables are cleared before building the state that goes into the file, so the file holds
    // exactly A, B and the two year-1 forecast rows.
    connection().execute("delete from 市场订单");
    connection().execute("delete from 市场预测");
    insertOrder("1A", "本地", "1");
    insertOrder("2B", "区域", "2");
    insertForecast("1", "L", "40");
    insertForecast("1", "R", "30");
    // The tests later import this file and expect 1A, 2B and the L and R forecast back. Any change
    // to the rows above changes their expected results.
    orders::writeOrderFile(connection(), file, state::program().CompanyCount, true);
    // The database is made to differ from the file (1C and a year-2 D forecast), so a successful
    // import is visible as a full replacement.
    connection().execute("delete from 市场订单");
    connection().execute("delete from 市场预测");
    insertOrder("1C", "国内", "1");
    insertForecast("2", "D", "7");
  }
  // Option1[4] is the button that brings up the import/export page; importExportPanelControls
  // checks it lands in Frame3[4]. The returned panel is owned by w and lives only as long as w.
  orders::ImportExportPanel* openImportExport(orders::Form14& w) {
    w.show();
    QTest::mouseClick(w.Option1[4], Qt::LeftButton);
    return w.importExport;
  }

 private slots:
  // The WindowTest is rebuilt per slot. setPrompter takes the member's address, which never
  // changes, so reassigning prompter_ afterwards clears the previous slot's queues and records
  // without re-registering.
  void init() {
    t_ = std::make_unique<testing_support::WindowTest>();
    ui::setPrompter(&prompter_);
    prompter_ = ProposingPrompter();
    connection().execute("delete from 市场订单");
    connection().execute("delete from 市场预测");
  }
  // Drops the fixture after each slot, so the next init starts from a new one.
  void cleanup() { t_.reset(); }

  // Checks the panel's starting state. The format combos are fixed to CSV and disabled. Text6 and
  // Text8 are read-only and are filled only from the dialogs. Both forecast boxes start ticked.
  void importExportPanelControls() {
    orders::Form14 w;
    auto* p = openImportExport(w);
    QVERIFY(p->isVisible());
    QCOMPARE(w.Frame3[4], static_cast<QWidget*>(p));
    QCOMPARE(p->V订单文件格式->currentText(), QStringLiteral("*.CSV(CSV文件)"));
    QVERIFY(!p->V订单文件格式->isEnabled());
    QCOMPARE(p->Combo5->currentText(), QStringLiteral("*.CSV(CSV文件)"));
    QVERIFY(!p->Combo5->isEnabled());
    QVERIFY(p->Text6->isReadOnly());
    QVERIFY(p->Text8->isReadOnly());
    QCOMPARE(p->Check3->text(), QStringLiteral("包含市场预测"));
    QVERIFY(p->Check3->isChecked());
    QVERIFY(p->Check4->isChecked());
    QCOMPARE(p->ImportButton->text(), QStringLiteral("引入数据"));
    QCOMPARE(p->ExportButton->text(), QStringLiteral("导出数据"));
    QCOMPARE(p->ManualExportButton->text(), QStringLiteral("导出手工4.0订单"));
  }

  // Runs the import test once with Check3 ticked and once unticked.
  void importReplacesOrdersAndTheForecastWhenTicked_data() {
    QTest::addColumn<bool>("withForecast");
    QTest::newRow("with forecast") << true;
    QTest::newRow("without forecast") << false;
  }
  // Orders are replaced in both runs, so 1C always disappears. Check3 only decides the forecast:
  // unticked, the year-2 D row captured in forecastBefore must survive.
  void importReplacesOrdersAndTheForecastWhenTicked() {
    QFETCH(bool, withForecast);
    const fs::path file = t_->folder() / "市场.csv";
    prepareFileThenChange(file);
    const Rows forecastBefore = forecast();
    orders::Form14 w;
    auto* p = openImportExport(w);
    p->Check3->setChecked(withForecast);
    // The queued path is what the open dialog returns to the panel.
    prompter().files.push_back(q(file));
    QTest::mouseClick(p->ImportButton, Qt::LeftButton);
    QCOMPARE(prompter().shownTexts(), (std::vector<QString>{QStringLiteral("市场订单数据导入完毕")}));
    QVERIFY(prompter().shown.back().icon == ui::Icon::Information);
    QCOMPARE(prompter().shown.back().title, QStringLiteral("zorada"));
    QCOMPARE(p->Text6->text(), q(file));
    QCOMPARE(orders(), (Rows{{"1A", "本地", "1"}, {"2B", "区域", "2"}}));
    QCOMPARE(forecast(), withForecast ? (Rows{{"1", "L", "40"}, {"1", "R", "30"}}) : forecastBefore);
    QVERIFY(p->ImportButton->isEnabled());
    // A null override cursor means any busy cursor set during the import was restored.
    QVERIFY(!QApplication::overrideCursor());
  }

  // Orders companies have taken are replaced only after a question naming how many; No keeps them.
  void importingOverTakenOrdersAsksFirst() {
    const fs::path file = t_->folder() / "市场.csv";
    prepareFileThenChange(file);
    // 1D is added so that exactly two orders carry a company. That is the count the question must
    // name.
    insertOrder("1D", "本地", "1");
    connection().execute("update 市场订单 set 选择公司='U1' where 订单号 in ('1C','1D')");
    const Rows before = orders();
    orders::Form14 w;
    auto* p = openImportExport(w);
    prompter().files.push_back(q(file));
    // Answering No must leave the orders as they were and show no message at all.
    prompter().answers = {false};
    QTest::mouseClick(p->ImportButton, Qt::LeftButton);
    QCOMPARE(prompter().questions,
             std::vector<QString>{
                 QStringLiteral("已有 2 张订单被公司选走，继续将替换全部订单（包括这些已选走的订单）。是否继续？")});
    QCOMPARE(orders(), before);
    QVERIFY(prompter().shown.empty());
    // The first click used up the queued file, so it is queued again for the second attempt.
    prompter().files.push_back(q(file));
    prompter().answers = {true};
    QTest::mouseClick(p->ImportButton, Qt::LeftButton);
    QCOMPARE(orders(), (Rows{{"1A", "本地", "1"}, {"2B", "区域", "2"}}));
  }

  void aBadImportFileChangesNothing() {
    const fs::path file = t_->folder() / "坏.csv";
    prepareFileThenChange(file);
    // A damaged last line: the lines before it are good, and still nothing is imported.
    std::ofstream(file, std::ios::binary | std::ios::app) << "'1','L','P2'\r\n";
    // Snapshots are taken after the damaged line is appended. Equal snapshots afterwards prove the
    // good lines before it were not imported either.
    const Rows ordersBefore = orders(), forecastBefore = forecast();
    orders::Form14 w;
    auto* p = openImportExport(w);
    prompter().files.push_back(q(file));
    QTest::mouseClick(p->ImportButton, Qt::LeftButton);
    const QString shown = prompter().lastText();
    // Only the ending is fixed. The length check proves some description of the error comes before
    // it, without pinning its wording.
    QVERIFY2(shown.endsWith(QStringLiteral("\n订单导入过程出现错误，请检查导入文件的合法性")), qPrintable(shown));
    QVERIFY(shown.size() > QStringLiteral("\n订单导入过程出现错误，请检查导入文件的合法性").size());
    QVERIFY(prompter().shown.back().icon == ui::Icon::Information);
    QCOMPARE(orders(), ordersBefore);
    QCOMPARE(forecast(), forecastBefore);
    QVERIFY(p->ImportButton->isEnabled());
    QVERIFY(!QApplication::overrideCursor());

    // Cancelled: Text6 shows the empty choice, nothing else happens.
    QTest::mouseClick(p->ImportButton, Qt::LeftButton);
    // No file is queued here, so the dialog counts as cancelled and Text6 takes the empty choice.
    QCOMPARE(p->Text6->text(), QString());
    // Still a single message, the one left by the failed import; the cancelled click added none.
    QCOMPARE(prompter().shown.size(), size_t(1));
  }

  void exportWritesTheOrderFileReadBackByTheImporter_data() {
    QTest::addColumn<bool>("withForecast");
    QTest::newRow("with forecast") << true;
    QTest::newRow("without forecast") << false;
  }
  // The apostrophe in "2B'x" checks that the written file keeps the number intact through a write
  // and a re-import.
  void exportWritesTheOrderFileReadBackByTheImporter() {
    QFETCH(bool, withForecast);
    insertOrder("1A", "本地", "1");
    insertOrder("2B'x", "区域", "2");
    insertForecast("1", "L", "40");
    const auto& program = state::program();
    const QString defaultName =
        QString::fromStdString(orders::defaultOrderFileName(program.YearCount, program.CompanyCount));
    orders::Form14 w;
    auto* p = openImportExport(w);
    p->Check4->setChecked(withForecast);
    // The dialog accepted with the proposed name unchanged: the file is written under it.
    const fs::path target = t_->folder() / defaultName.toStdString();
    prompter().files.push_back(q(target));
    QTest::mouseClick(p->ExportButton, Qt::LeftButton);
    // The proposed name comes from defaultOrderFileName with the program's year and company
    // counts, so it follows whatever state::program() holds.
    QCOMPARE(prompter().proposals.back().name, defaultName);
    QCOMPARE(prompter().proposals.back().filter, QStringLiteral("CSV|*.csv"));
    QCOMPARE(prompter().shownTexts(), (std::vector<QString>{QStringLiteral("市场订单数据导出完毕")}));
    QVERIFY(prompter().shown.back().icon == ui::Icon::Information);
    QCOMPARE(p->Text8->text(), q(target));
    QVERIFY(p->ExportButton->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
    // The forecast marker is written either way.
    QVERIFY(bytesOf(target).find("\r\n" + core::utf8ToGbk("*****市场预测*****") + "\r\n") != std::string::npos);

    // Read back by the importer (forecast included): the orders as they were; the forecast too,
    // or emptied by the bare marker.
    const Rows ordersBefore = orders();
    // Orders are deleted and a stray year-3 forecast is added. The re-import must then restore the
    // orders and replace that forecast: with L only, or with nothing when the file was written
    // without the forecast.
    connection().execute("delete from 市场订单");
    insertForecast("3", "C", "1");
    // Imports with the forecast flag on, so the marker section of the file is always read.
    orders::importOrderFile(connection(), target, program.YearCount, true);
    QCOMPARE(orders(), ordersBefore);
    QCOMPARE(forecast(), withForecast ? (Rows{{"1", "L", "40"}}) : Rows{});
  }

  // Both export buttons open a save dialog, hence two proposals. With no file queued, each clears
  // Text8 and shows no message.
  void cancelledExportsEmptyText8AndWriteNothing() {
    orders::Form14 w;
    auto* p = openImportExport(w);
    p->Text8->setText("旧的选择");
    QTest::mouseClick(p->ExportButton, Qt::LeftButton);
    QCOMPARE(p->Text8->text(), QString());
    p->Text8->setText("旧的选择");
    QTest::mouseClick(p->ManualExportButton, Qt::LeftButton);
    QCOMPARE(p->Text8->text(), QString());
    QVERIFY(prompter().shown.empty());
    QCOMPARE(prompter().proposals.size(), size_t(2));
    QVERIFY(p->ExportButton->isEnabled());
    QVERIFY(p->ManualExportButton->isEnabled());
  }

  void manualPlayExportFillsTheTemplateOrSaysWhyNot() {
    insertOrder("1A", "本地", "1");
    insertOrder("2B", "区域", "2");
    const auto& program = state::program();
    const QString defaultName =
        QStringLiteral("%1年_%2组_手工4.0订单.xlsx").arg(program.YearCount).arg(program.CompanyCount);
    orders::Form14 w;
    auto* p = openImportExport(w);

    // No template in the program folder: the description, then the export message; no file.
    const fs::path target = t_->folder() / defaultName.toStdString();
    prompter().files.push_back(q(target));
    QTest::mouseClick(p->ManualExportButton, Qt::LeftButton);
    QCOMPARE(prompter().proposals.back().name, defaultName);
    QCOMPARE(prompter().proposals.back().filter, QStringLiteral("XLSX|*.xlsx"));
    QVERIFY2(prompter().lastText().endsWith(QStringLiteral("\n订单导出过程出现错误")),
             qPrintable(prompter().lastText()));
    QVERIFY(prompter().lastText().size() > QStringLiteral("\n订单导出过程出现错误").size());
    QVERIFY(!fs::exists(target));
    QVERIFY(p->ManualExportButton->isEnabled());
    QVERIFY(!QApplication::overrideCursor());

    // With the template: written under the default name as accepted, the suffix added when missing.
    fs::copy_file(fs::path(ZORADA_INSTALL_FOLDER) / "templates" / "手工4.0订单.xlsx",
                  t_->folder() / "手工4.0订单.xlsx");
    prompter().files.push_back(q(target));
    QTest::mouseClick(p->ManualExportButton, Qt::LeftButton);
    QCOMPARE(prompter().lastText(), QStringLiteral("市场订单数据导出完毕"));
    QVERIFY(prompter().shown.back().icon == ui::Icon::Information);
    QCOMPARE(p->Text8->text(), q(target));
    {
      // The book is opened inside a block, so it is closed before the next export writes into the
      // same folder.
      auto book = sheet::Workbook::open(target);
      auto& list = book.sheet("订单");
      // Orders fill from row 2 down in order-number order. Row 4, just past the two orders, stays
      // empty in column 10, so only as many rows as there are orders are filled.
      QCOMPARE(list.text(2, 10), std::string("1A"));
      QCOMPARE(list.text(3, 1), std::string("2"));
      QCOMPARE(list.text(3, 9), std::string("9K  "));
      QCOMPARE(list.text(4, 10), std::string());  // the model row, below the orders
    }
    // The chosen name has no suffix. The export appends ".xlsx" both to the file written and to
    // the path shown in Text8.
    const fs::path bare = t_->folder() / "手工";
    prompter().files.push_back(q(bare));
    QTest::mouseClick(p->ManualExportButton, Qt::LeftButton);
    QVERIFY(fs::exists(bare.string() + ".xlsx"));
    QCOMPARE(p->Text8->text(), q(bare) + ".xlsx");
  }

  // Four orders spread over years, markets and products. Filtering on year 2 and P1 must keep only
  // 2B and 2C, dropping 1A by year and 2D by product.
  void cardPanelFiltersAndExport() {
    insertOrder("1A", "本地", "1", "P1");
    insertOrder("2B", "国际", "2", "P1");
    insertOrder("2C", "本地", "2", "P1");
    insertOrder("2D", "本地", "2", "P2");
    orders::Form14 w;
    w.show();
    // Option1[5] switches to the card page, the next frame after the import/export one.
    QTest::mouseClick(w.Option1[5], Qt::LeftButton);
    auto* p = w.cards;
    QCOMPARE(w.Frame3[5], static_cast<QWidget*>(p));
    QVERIFY(p->isVisible());
    QCOMPARE(p->Command8->text(), QStringLiteral("卡片订单打印"));
    auto items = [](QComboBox* box) {
      QStringList out;
      for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
      return out;
    };
    // Each filter combo starts with an empty entry, and the year combo starts on it.
    QCOMPARE(items(p->Combo16), (QStringList{"", "1", "2", "3", "4", "5", "6"}));
    QCOMPARE(items(p->Combo15), (QStringList{"", "本地", "区域", "国内", "亚洲", "国际"}));
    QCOMPARE(items(p->Combo19), (QStringList{"", "P1", "P2", "P3", "P4"}));
    QCOMPARE(p->Combo16->currentText(), QString());

    // Cancelled: nothing.
    QTest::mouseClick(p->Command8, Qt::LeftButton);
    QVERIFY(prompter().shown.empty());
    QCOMPARE(prompter().proposals.back().name, QString());
    QCOMPARE(prompter().proposals.back().filter, QStringLiteral("XLSX|*.xlsx"));

    // No template: the description, then the card message, with the error icon; no file.
    const fs::path target = t_->folder() / "卡片.xlsx";
    prompter().files.push_back(q(target));
    QTest::mouseClick(p->Command8, Qt::LeftButton);
    QVERIFY2(prompter().lastText().endsWith(QStringLiteral("\n导出卡片订单打印失败！")),
             qPrintable(prompter().lastText()));
    QVERIFY(prompter().lastText().size() > QStringLiteral("\n导出卡片订单打印失败！").size());
    QVERIFY(prompter().shown.back().icon == ui::Icon::Critical);
    QCOMPARE(prompter().shown.back().title, QStringLiteral("zorada"));
    QVERIFY(!fs::exists(target));
    QVERIFY(p->Command8->isEnabled());
    QVERIFY(!QApplication::overrideCursor());

    // Year 2, P1: the two cards, 本地 before 国际; success without an icon, then the offer to open.
    fs::copy_file(fs::path(ZORADA_INSTALL_FOLDER) / "templates" / "手工订单.xlsx", t_->folder() / "手工订单.xlsx");
    p->Combo16->setCurrentText("2");
    p->Combo19->setCurrentText("P1");
    prompter().files.push_back(q(target));
    // The answer accepts the offer to open the file. OpenedFiles records the URL instead of
    // opening anything.
    prompter().answers.push_back(true);
    testing_support::OpenedFiles opened;
    QTest::mouseClick(p->Command8, Qt::LeftButton);
    QCOMPARE(prompter().lastText(), QStringLiteral("导出卡片订单成功！"));
    QVERIFY(prompter().shown.back().icon == ui::Icon::None);
    QCOMPARE(prompter().questions.size(), size_t(1));
    QCOMPARE(opened.urls.size(), size_t(1));
    QCOMPARE(opened.urls[0].toLocalFile(), q(target));
    {
      auto book = sheet::Workbook::open(target);
      auto& cards = book.sheet("当前订单");
      QCOMPARE(cards.text(1, 3), std::string("2C"));
      QCOMPARE(cards.text(1, 8), std::string("2B"));
      QCOMPARE(cards.text(1, 7), std::string("国际市场"));
      // Row 8 of column 3 is empty: the two cards fit in a single block of the sheet.
      QCOMPARE(cards.text(8, 3), std::string());  // one block only
    }
    QVERIFY(p->Command8->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
  }

 private:
  // Rebuilt in each init and reset in cleanup, so it never outlives one slot.
  std::unique_ptr<testing_support::WindowTest> t_;
  ProposingPrompter prompter_;
};

QTEST_MAIN(OrderPanelsTest)
#include "OrderPanelsTest.moc"
