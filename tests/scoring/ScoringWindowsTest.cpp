/*
 * Drives the Qt scoring windows. Form4 shows each company's equity per year with its total and
 * opens the final-score dialog on a click. The Score dialog recalculates as quantities are typed
 * and saves them or discards them. The results export goes through a scripted save dialog. init()
 * gives each test a fresh database and resets the shared program state to 6 companies, 6 years and
 * year 3. It reloads the shared scoreRules() after setting a large plant to 20, ISO9000 to 10 and
 * usurious loans to 5, and copies the results template into the program folder, where the export
 * reads it.
 */
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <filesystem>

#include "ScoringFixture.h"
#include "db/Quote.h"
#include "scoring/FinalScore.h"
#include "scoring/ResultsExport.h"
#include "scoring/windows/Form4.h"
#include "scoring/windows/Score.h"
#include "state/ProgramState.h"
#include "support/WindowTest.h"
#include "ui/GridAdapter.h"

namespace {

namespace fs = std::filesystem;

// The open cell editor of a grid, if any.
QLineEdit* openEditor(QTableWidget* table) {
  // The cell editor is a QLineEdit created on the viewport; the first visible one is the editor
  // now open.
  for (auto* editor : table->viewport()->findChildren<QLineEdit*>())
    if (editor->isVisible()) return editor;
  return nullptr;
}

QString cell(QTableWidget* table, int row, int column) {
  auto* item = table->item(row, column);
  // A cell with no item reads as empty, so untouched cells compare equal to QString().
  return item ? item->text() : QString();
}

// The scripted prompter answering a save dialog with the proposed name in a folder of the test.
class Prompter : public ui::ScriptedPrompter {
 public:
  // Folder that accepted save dialogs write into.
  fs::path folder;
  // Every file name the window proposes, in the order the dialogs were shown.
  std::vector<QString> proposed;
  QString saveFile(QWidget* parent, const QString& dialogFolder, const QString& name) override {
    proposed.push_back(name);
    QString answer = ScriptedPrompter::saveFile(parent, dialogFolder, name);
    // A scripted "accept" becomes the proposed name inside the test folder. Any other scripted
    // answer is returned unchanged, so the window sees it as given.
    return answer == "accept" ? QString::fromStdString((folder / name.toStdString()).string()) : answer;
  }
};

}  // namespace

class ScoringWindowsTest : public QObject {
  Q_OBJECT

  db::Connection& connection() { return t_->connection(); }
  // Retained and net are 0, so the stored equity equals the capital.
  void sheet(const std::string& company, const std::string& year, const std::string& capital) {
    std::string values = db::quote(company) + "," + db::quote(year);
    for (int i = 0; i < 13; ++i) values += ",'1'";
    values += "," + db::quote(capital) + ",'0','0'";
    connection().execute("insert into T资产负债表 values(" + values + ")");
  }
  // A score row with only item 1 filled and items 2 to 26 empty, followed by the total and the
  // company.
  void score(const std::string& company, const std::string& total, const std::string& first = "") {
    std::string values = db::quote(first);
    for (int i = 1; i < 26; ++i) values += ",''";
    connection().execute("insert into 分数 values(" + values + "," + db::quote(total) + "," + db::quote(company) + ")");
  }
  std::vector<std::vector<std::string>> scores() {
    // Ordered by company, so two reads of an unchanged table compare equal.
    return testing_support::rowsOf(connection(), "select * from 分数 order by 公司");
  }
  void typeInto(scoring::Score& window, int row, const QString& text) {
    // The window must be shown for the grid to open a cell editor.
    window.show();
    window.Grid1->setCurrentCell(row, scoring::kQuantityColumn);
    window.Grid1->editItem(window.Grid1->item(row, scoring::kQuantityColumn));
    QLineEdit* editor = openEditor(window.Grid1);
    QVERIFY(editor);
    editor->setText(text);
    // Commits through the adapter, so the window recalculates as it does when a teacher finishes
    // typing in a cell.
    window.Grid1Adapter->commitEdit();
  }

  // Created in init() and destroyed in cleanup(), so no database or window state carries over
  // between tests.
  std::unique_ptr<testing_support::WindowTest> t_;
  Prompter prompter_;
  testing_support::TempFolder exports_;

 private slots:
  void init() {
    t_ = std::make_unique<testing_support::WindowTest>();
    ui::setPrompter(&prompter_);
    // Assigning a fresh Prompter clears the script and records of the previous test. The object
    // registered just above keeps its address.
    prompter_ = Prompter{};
    prompter_.folder = exports_.path();
    connection().execute("delete from T资产负债表;delete from 市场订单;delete from 分数");
    connection().execute("update 规则库_分数 set 大厂房='20', ISO9000='10', 高利贷扣分='5'");
    // The windows read the shared rules object, so it must be reloaded after the update.
    scoring::scoreRules().规则初始化(connection());
    auto& program = state::program();
    program.CompanyCount = 6;
    program.YearCount = 6;
    program.CurrentYear = "3";
    // overwrite_existing lets the copy succeed when a template is already in the program folder.
    fs::copy_file(fs::path(ZORADA_TEMPLATES) / scoring::kResultsTemplate,
                  program.programFolder / scoring::kResultsTemplate, fs::copy_options::overwrite_existing);
  }
  void cleanup() { t_.reset(); }

  // With 6 companies and 6 years the grid has 12 rows and 9 columns: company, 起始年, six years and
  // 总分. Row 2 is U2, with year 0 in column 1 and year 2 in column 3. Year 3 has no sheet and stays
  // empty. The saved total 117.5 is shown as 118.
  void theTableOfSixCompaniesAndSixYears() {
    sheet("U2", "0", "50");
    sheet("U2", "1", "45");
    sheet("U2", "2", "61");
    score("U2", "117.5");
    scoring::Form4 window;
    QCOMPARE(window.Grid1->rowCount(), 12);
    QCOMPARE(window.Grid1->columnCount(), 9);
    QCOMPARE(cell(window.Grid1, 0, 1), QStringLiteral("起始年"));
    QCOMPARE(cell(window.Grid1, 0, 8), QStringLiteral("总分"));
    QCOMPARE(cell(window.Grid1, 2, 1), QStringLiteral("50"));
    QCOMPARE(cell(window.Grid1, 2, 3), QStringLiteral("61"));
    QCOMPARE(cell(window.Grid1, 2, 4), QString());
    QCOMPARE(cell(window.Grid1, 2, 8), QStringLiteral("118"));
    QFont font = window.Grid1->item(2, 8)->font();
    QCOMPARE(font.family(), QStringLiteral("宋体"));
    QCOMPARE(font.pointSize(), 10);
    QCOMPARE(window.Grid1->item(2, 8)->foreground().color(), QColor(Qt::red));
    // Every row and every column has the same size as the first one.
    for (int r = 1; r < 12; ++r) QCOMPARE(window.Grid1->rowHeight(r), window.Grid1->rowHeight(0));
    for (int c = 1; c < 9; ++c) QCOMPARE(window.Grid1->columnWidth(c), window.Grid1->columnWidth(0));
    QVERIFY(window.Grid1->rowHeight(0) > 20);
    QCOMPARE(window.Label1->text(), QStringLiteral("经营成果及市场地位分析展示"));
  }

  // opened records the company and equity each click passes on, and answer is what the dialog
  // hands back, where nullopt means closed without saving. Rows 0, 7, 8 and 11 are not company
  // rows, so clicking them opens nothing.
  void clicksOpenTheFinalScoreOfCompanyRowsOnly() {
    sheet("U2", "0", "50");
    sheet("U2", "2", "61.5");
    scoring::Form4 window;
    std::vector<std::pair<std::string, std::string>> opened;
    std::optional<std::string> answer;
    window.openScore = [&](QWidget*, const std::string& company, const std::string& equity) {
      opened.push_back({company, equity});
      return answer;
    };
    for (int row : {0, 7, 8, 11}) window.Grid1_Click(row);
    QVERIFY(opened.empty());
    // Nothing is handed back, so the total cell stays empty.
    window.Grid1_Click(2);  // closed without saving
    QCOMPARE(cell(window.Grid1, 2, 8), QString());
    answer = "117.5";
    // A real mouse click on the company cell of row 2 takes the same path as calling Grid1_Click.
    QTest::mouseClick(window.Grid1->viewport(), Qt::LeftButton, {},
                      window.Grid1->visualItemRect(window.Grid1->item(2, 0)).center());
    window.Grid1_Click(5);
    QCOMPARE(opened.size(), 3u);
    // The equity passed on is that of U2's latest stored year (61.5 for year 2), not of year 0.
    QCOMPARE(opened[0], (std::pair<std::string, std::string>{"U2", "61.5"}));
    QCOMPARE(opened[1], (std::pair<std::string, std::string>{"U2", "61.5"}));
    // Row 5 is U5, which has no sheets, so its equity is passed as "0".
    QCOMPARE(opened[2], (std::pair<std::string, std::string>{"U5", "0"}));
    QCOMPARE(cell(window.Grid1, 2, 8), QStringLiteral("117.5"));
    // A handed-back total is shown exactly as returned, not rounded as a saved total is on load.
    QCOMPARE(cell(window.Grid1, 5, 8), QStringLiteral("117.5"));
  }

  // U3 has a saved row whose item 1 is "0", and the dialog is opened with equity 100.
  void theScoreWindowComputesAsTheTeacherTypes() {
    score("U3", "1", "0");
    scoring::Score window("U3", "100");
    QCOMPARE(window.windowTitle(), QStringLiteral("比赛最终成绩"));
    // Whole on a screen of 1024 × 768 with a title bar above it, nothing outside the window.
    QVERIFY(window.height() <= 768 - 40);
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      QVERIFY2(window.rect().contains(child->geometry()), qPrintable(child->objectName()));
    QCOMPARE(window.Label2->text(), QStringLiteral("U3"));
    // Row r holds item r of the 26 score items.
    QCOMPARE(window.Grid1->rowCount(), 29);
    // The saved "0" in row 1 is shown as empty.
    QCOMPARE(cell(window.Grid1, 1, 2), QString());  // the saved 0 is emptied
    QCOMPARE(cell(window.Grid1, 23, 1), QStringLiteral("5/10M"));
    QCOMPARE(window.Grid1->item(23, 0)->foreground().color(), QColor(Qt::red));
    QCOMPARE(window.Grid1->item(5, 2)->background().color(), QColor(204, 228, 253));
    // With no quantities the total is the equity alone: 100.
    QCOMPARE(window.Label13->text(), QStringLiteral("100"));
    typeInto(window, 1, "1");
    typeInto(window, 12, "1");
    // The two typed quantities give 30 points, so the total becomes 100 * (1 + 30 / 100) - 0 =
    // 130. Label6 spells this out.
    QCOMPARE(cell(window.Grid1, 27, 3), QStringLiteral("30"));
    QCOMPARE(window.Label13->text(), QStringLiteral("130"));
    QCOMPARE(window.Label6->text(), QStringLiteral("100 * (1 + 30 / 100) - 0"));
    typeInto(window, 23, "25");
    // Usurious loans are deducted at 5 per 10M, so 25 gives 12.5, and the total is 130 - 12.5 =
    // 117.5.
    QCOMPARE(cell(window.Grid1, 23, 3), QStringLiteral("12.5"));
    QCOMPARE(window.Label13->text(), QStringLiteral("117.5"));
    // Only the quantities open for editing.
    window.show();
    // Neither a points cell (column 3) nor a cell of the sum row (row 27) opens an editor.
    window.Grid1->editItem(window.Grid1->item(5, 3));
    window.Grid1->editItem(window.Grid1->item(27, 2));
    QVERIFY(!openEditor(window.Grid1));
  }

  // Rejecting the dialog after typing hands nothing back, writes nothing and shows no message.
  void closingWithoutSavingChangesNothing() {
    score("U3", "10", "2");
    auto before = scores();
    {
      scoring::Score window("U3", "100");
      typeInto(window, 1, "5");
      window.reject();
      QVERIFY(!window.handedBack());
    }
    QCOMPARE(scores(), before);
    QVERIFY(prompter_.shown.empty());
  }

  // The saved 2 in item 1 is worth 40, and with ISO9000's 10 that gives 50 points. 100 * 1.5 =
  // 150, and 150 - 12.5 = 137.5.
  void submittingSavesAndHandsTheTotalBack() {
    score("U3", "10", "2");
    scoring::Score window("U3", "100");
    QCOMPARE(cell(window.Grid1, 1, 2), QStringLiteral("2"));
    typeInto(window, 12, "1");
    typeInto(window, 23, "25");
    QTest::mouseClick(window.Command2, Qt::LeftButton);
    QCOMPARE(window.handedBack(), std::optional<std::string>("137.5"));
    QCOMPARE(prompter_.lastText(), QStringLiteral("分数保存成功！"));
    QCOMPARE(prompter_.shown.back().title, QStringLiteral("zorada"));
    QVERIFY(prompter_.shown.back().icon == ui::Icon::Information);
    auto rows = scores();
    // The save replaces U3's row instead of adding a second one.
    QCOMPARE(rows.size(), 1u);
    QCOMPARE(rows[0][0], std::string("2"));
    QCOMPARE(rows[0][11], std::string("1"));
    QCOMPARE(rows[0][22], std::string("25"));
    // Row index r - 1 holds item r. Column 26 holds the total and is followed by the company.
    QCOMPARE(rows[0][26], std::string("137.5"));
    QCOMPARE(window.result(), int(QDialog::Accepted));
  }

  // The trigger aborts any insert into 分数 with its own message, so the save must fail.
  void aFailedSaveKeepsTheOldRowAndHandsNothingBack() {
    score("U3", "10", "2");
    auto before = scores();
    // The statement runs through a separate plain SQLite connection to the company program's
    // database file.
    scoring_test::CompanyProgram(t_->db.dataPath() / "zaz.mdf")
        .exec("CREATE TRIGGER 拒绝 BEFORE INSERT ON 分数 BEGIN SELECT RAISE(ABORT, '磁盘已满'); END");
    scoring::Score window("U3", "100");
    typeInto(window, 1, "4");
    window.Command2_Click();
    QVERIFY(!window.handedBack());
    // The shown text carries the database error's own message.
    QVERIFY(prompter_.lastText().contains(QStringLiteral("磁盘已满")));
    QVERIFY(prompter_.shown.back().icon == ui::Icon::Exclamation);
    // The old row is still there, so the failed save left the table as it was.
    QCOMPARE(scores(), before);
    QVERIFY(window.result() != int(QDialog::Accepted));
  }

  // The proposed name comes from 6 years and 6 companies. After the export, a second click with no
  // scripted "accept" writes nothing and shows no further message. With the template removed from
  // the program folder the export fails, writes no file and says why.
  void theExportWritesTheDefaultNameWhenAccepted() {
    sheet("U1", "0", "50");
    score("U1", "60");
    scoring::Form4 window;
    prompter_.files = {"accept"};
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    QCOMPARE(prompter_.proposed.size(), 1u);
    QCOMPARE(prompter_.proposed[0], QStringLiteral("6年_6组_经营成果.xlsx"));
    QVERIFY(fs::exists(exports_.path() / "6年_6组_经营成果.xlsx"));
    QCOMPARE(prompter_.lastText(), QStringLiteral("经营成果导出完毕"));
    // A cancelled dialog writes nothing; a missing template writes nothing and says why.
    fs::remove(exports_.path() / "6年_6组_经营成果.xlsx");
    window.Command1_Click();
    // Still only the message from the first export.
    QCOMPARE(prompter_.shown.size(), 1u);
    fs::remove(state::program().programFolder / scoring::kResultsTemplate);
    prompter_.files = {"accept"};
    window.Command1_Click();
    QVERIFY(!fs::exists(exports_.path() / "6年_6组_经营成果.xlsx"));
    QVERIFY(prompter_.lastText().startsWith(QStringLiteral("导出失败")));
  }
};

QTEST_MAIN(ScoringWindowsTest)
#include "ScoringWindowsTest.moc"
