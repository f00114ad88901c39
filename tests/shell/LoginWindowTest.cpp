#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <fstream>

#include "db/Quote.h"
#include "FolderRecordingPrompter.h"
#include "shell/Backup.h"
#include "state/ProgramState.h"
#include "shell/windows/SingleInstance.h"
#include "shell/windows/login.h"
#include "support/TempDatabase.h"
#include "ui/HoverLink.h"
#include "ui/Prompter.h"

class LoginWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    db_ = std::make_unique<testing_support::TempDatabase>();
    state::program() = state::ProgramState{};
    state::program().start(db_->dataPath().parent_path(), db_->dataPath().parent_path());
    ui::setPrompter(&prompter_);
    prompter_ = shell_tests::FolderRecordingPrompter{};
  }

  void showsItsTextsAndTheBackupStatus() {
    shell::login w;
    QCOMPARE(w.windowTitle(), QStringLiteral("手工版"));
    QCOMPARE(w.Label2->text(), QStringLiteral("操作密码:"));
    QCOMPARE(w.Label12->text(), QStringLiteral("应用程序版本：V5.16"));
    QCOMPARE(w.Label16->text(), QStringLiteral("恢复数据库"));
    QCOMPARE(w.Label13->text(), QStringLiteral("移除数据库"));
    QCOMPARE(w.Label14->text(), QStringLiteral("查看详情"));
    QCOMPARE(w.Text1->echoMode(), QLineEdit::Password);
    QCOMPARE(w.Label15->text(), QStringLiteral("正在检测备份数据文件……"));
    QTRY_COMPARE_WITH_TIMEOUT(w.Label15->text(), QStringLiteral("未进行数据备份"), 3000);
  }

  void wrongPasswordStaysAndKeepsTheText() {
    shell::login w;
    QSignalSpy loggedIn(&w, &shell::login::loggedIn);
    w.Text1->setText("nope");
    QTest::keyClick(w.Text1, Qt::Key_Return);
    QCOMPARE(loggedIn.count(), 0);
    QCOMPARE(prompter_.lastText(), QStringLiteral("输入有误"));
    QCOMPARE(prompter_.shown.back().title, QStringLiteral("zorada"));
    QCOMPARE(w.Text1->text(), QStringLiteral("nope"));
  }

  void enterWithTheDefaultPasswordLogsIn() {
    shell::login w;
    QSignalSpy loggedIn(&w, &shell::login::loggedIn);
    w.Text1->setText("1");
    QTest::keyClick(w.Text1, Qt::Key_Enter);
    QCOMPARE(loggedIn.count(), 1);
    QVERIFY(prompter_.shown.empty());
    QVERIFY(state::program().SharedConnection != nullptr);
  }

  void restoreAsksReplacesAndReports() {
    shell::login w;
    std::filesystem::path backup = db_->dataPath() / "备份";
    db_->connection().execute("update 系统参数 set 年度业务点='4'");
    db_->connection().execute(shell::backupStatement(backup.string()));
    db_->connection().execute("update 系统参数 set 年度业务点='5'");
    db_->release();

    // No is the end of it; a file that is no backup is refused and changes nothing.
    QTest::mouseClick(w.Label16, Qt::LeftButton);
    QCOMPARE(prompter_.questions.back(), QStringLiteral("目前存在数据,是否要恢复为指定的数据内容"));
    QVERIFY(prompter_.shown.empty());
    prompter_.answers = {true};
    std::ofstream(db_->dataPath() / "notes.txt") << "这不是备份文件";
    prompter_.files = {QString::fromStdString((db_->dataPath() / "notes.txt").string())};
    QTest::mouseClick(w.Label16, Qt::LeftButton);
    QVERIFY(prompter_.lastText().startsWith(QStringLiteral("数据备份文件格式不正确")));
    QCOMPARE(prompter_.shown.back().icon, ui::Icon::Critical);
    QCOMPARE(prompter_.folders.back(), QString::fromStdString(state::program().backupFolder.string()));
    QCOMPARE(db_->openNew()->query("select 年度业务点 from 系统参数").text(0, 0), std::string("5"));

    // While another program has the contest open the engine refuses, and the contest stays.
    {
      auto company = db_->openNew();
      prompter_.answers = {true};
      prompter_.files = {QString::fromStdString(backup.string())};
      QTest::mouseClick(w.Label16, Qt::LeftButton);
      QVERIFY(prompter_.lastText().startsWith(QStringLiteral("数据备份文件格式不正确")));
      QVERIFY(prompter_.lastText().contains(QStringLiteral("正在被其他程序使用")));
      QCOMPARE(company->query("select 年度业务点 from 系统参数").text(0, 0), std::string("5"));
    }

    prompter_.shown.clear();
    prompter_.answers = {true};
    prompter_.files = {QString::fromStdString(backup.string())};
    QTest::mouseClick(w.Label16, Qt::LeftButton);
    QCOMPARE(prompter_.shown.size(), size_t(2));
    QVERIFY(prompter_.shown[0].text.contains(QStringLiteral("9年_16组_市场订单.csv")));
    QCOMPARE(prompter_.shown[1].text, QStringLiteral("指定数据库恢复完毕"));
    QCOMPARE(db_->openNew()->query("select 年度业务点 from 系统参数").text(0, 0), std::string("4"));
    QVERIFY(!state::program().SharedConnection);
  }

  void restoreWithoutTheDataFolderIsRefused() {
    shell::login w;
    state::program().DataPath = db_->dataPath() / "missing";
    QTest::mouseClick(w.Label16, Qt::LeftButton);
    QCOMPARE(prompter_.lastText(), QStringLiteral("文件不全，请将执行文件拷贝到安装目录下！"));
    QCOMPARE(prompter_.shown.back().icon, ui::Icon::None);
    QVERIFY(prompter_.questions.empty());
  }

  void removeAsksAndThenHasNothingLeft() {
    shell::login w;
    db_->release();
    QTest::mouseClick(w.Label13, Qt::LeftButton);
    QCOMPARE(prompter_.questions.back(), QStringLiteral("你确定要删除指定的数据库吗？"));
    QVERIFY(prompter_.shown.empty());
    {
      // Refused with the engine's description while another program has the contest open.
      auto company = db_->openNew();
      prompter_.answers = {true};
      QTest::mouseClick(w.Label13, Qt::LeftButton);
      QVERIFY(prompter_.lastText().startsWith(QStringLiteral("数据库删除失败：")));
      QVERIFY(prompter_.lastText().contains(QStringLiteral("正在被其他程序使用")));
      QCOMPARE(prompter_.shown.back().icon, ui::Icon::Critical);
      QCOMPARE(company->query("select count(*) from 公司信息 where 公司编号='S1'").text(0, 0), std::string("1"));
    }
    prompter_.answers = {true};
    QTest::mouseClick(w.Label13, Qt::LeftButton);
    QCOMPARE(prompter_.lastText(), QStringLiteral("数据库删除完毕"));
    QTest::mouseClick(w.Label13, Qt::LeftButton);
    QCOMPARE(prompter_.lastText(), QStringLiteral("目前没有数据，不能进行删除"));
    QCOMPARE(prompter_.shown.back().icon, ui::Icon::Critical);
  }

  void aSecondCopyReachesTheRunningOneEvenWithoutItsWindow() {
    QString name = QStringLiteral("zorada-test-%1").arg(QCoreApplication::applicationPid());
    shell::SingleInstance second(name);
    QVERIFY(!second.askRunningCopy());
    int asked = 0;
    {
      shell::SingleInstance first(name);
      QVERIFY(first.listen([&asked] { ++asked; }));
      QVERIFY(second.askRunningCopy());
      QTRY_COMPARE(asked, 1);
    }
    QVERIFY(!second.askRunningCopy());
  }

  void cleanup() {
    state::program().SharedConnection.reset();
    ui::setPrompter(nullptr);
    db_.reset();
  }

 private:
  std::unique_ptr<testing_support::TempDatabase> db_;
  shell_tests::FolderRecordingPrompter prompter_;
};

QTEST_MAIN(LoginWindowTest)
#include "LoginWindowTest.moc"
