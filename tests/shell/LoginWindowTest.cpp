/*
 * Drives the login window through Qt Test, with a scripted prompter taking the place of message
 * boxes, questions and file dialogs. It checks the window's texts and frameless title bar, wrong
 * and right passwords, and the restore and remove links with their questions, file choices and
 * engine refusals. init builds a WindowTest set up before login and cleanup drops it, so each slot
 * starts with a fresh database and prompter. The last slot checks SingleInstance, through which a
 * second copy of the program reaches the running one.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <fstream>

#include "shell/Backup.h"
#include "shell/startup/SingleInstance.h"
#include "shell/windows/login.h"
#include "state/ProgramState.h"
#include "support/WindowTest.h"
#include "ui/Application.h"
#include "ui/HoverLink.h"

class LoginWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before any slot. The running QApplication has to be prepared, or no window can be
  // tested.
  void initTestCase() { QVERIFY(ui::prepareApplication(*qobject_cast<QApplication*>(QCoreApplication::instance()))); }

  // Runs before every slot, so answers and files scripted in one slot never reach another.
  void init() { t_ = std::make_unique<testing_support::WindowTest>(testing_support::WindowTest::BeforeLogin); }

  void showsItsTextsAndTheBackupStatus() {
    shell::login w;
    QCOMPARE(w.windowTitle(), QStringLiteral("手工版"));
    QCOMPARE(w.Label2->text(), QStringLiteral("操作密码:"));
    QCOMPARE(w.Label12->text(), QStringLiteral("应用程序版本：V5.16"));
    QCOMPARE(w.Label16->text(), QStringLiteral("恢复数据库"));
    QCOMPARE(w.Label13->text(), QStringLiteral("移除数据库"));
    QCOMPARE(w.Label14->text(), QStringLiteral("查看详情"));
    QCOMPARE(w.Text1->echoMode(), QLineEdit::Password);
    w.Text1->setText(QStringLiteral("密码1"));
    // Password echo shows one mask per character: the three characters typed give three asterisks.
    QCOMPARE(w.Text1->displayText(), QStringLiteral("***"));
    QCOMPARE(w.Label15->text(), QStringLiteral("正在检测备份数据文件……"));
    // The status starts as a placeholder and is replaced later. QTRY keeps processing events for
    // up to 3000 ms until the final text arrives.
    QTRY_COMPARE_WITH_TIMEOUT(w.Label15->text(), QStringLiteral("未进行数据备份"), 3000);
  }

  // No window manager draws a frame (so none draws buttons); the window shows its title itself.
  void hasATitleBarWithoutButtons() {
    shell::login w;
    QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
    // Masking the flags leaves only the window type, which must be a plain window and not a dialog
    // or tool window.
    QCOMPARE(w.windowFlags() & Qt::WindowType_Mask, Qt::Window);
    QCOMPARE(w.caption->text(), QStringLiteral("手工版"));
    QCOMPARE(w.caption->geometry().top(), 0);
    QCOMPARE(w.caption->width(), w.width());
    QVERIFY(w.findChildren<QAbstractButton*>().size() == 2);  // 确定 and 取消 only
  }

  void wrongPasswordStaysAndKeepsTheText() {
    shell::login w;
    QSignalSpy loggedIn(&w, &shell::login::loggedIn);
    w.Text1->setText("nope");
    // Return in the password box starts the login. The failure has to show its message with the
    // title zorada, emit no loggedIn, and keep the typed text.
    QTest::keyClick(w.Text1, Qt::Key_Return);
    QCOMPARE(loggedIn.count(), 0);
    QCOMPARE(t_->prompter.lastText(), QStringLiteral("输入有误"));
    QCOMPARE(t_->prompter.shown.back().title, QStringLiteral("zorada"));
    QCOMPARE(w.Text1->text(), QStringLiteral("nope"));
  }

  void enterWithTheDefaultPasswordLogsIn() {
    shell::login w;
    QSignalSpy loggedIn(&w, &shell::login::loggedIn);
    w.Text1->setText("1");
    // The keypad's Enter works like Return.
    QTest::keyClick(w.Text1, Qt::Key_Enter);
    QCOMPARE(loggedIn.count(), 1);
    QVERIFY(t_->prompter.shown.empty());
    // A successful login leaves the program-wide shared connection open for the windows that
    // follow.
    QVERIFY(state::program().SharedConnection != nullptr);
  }

  void restoreAsksReplacesAndReports() {
    shell::login w;
    std::filesystem::path backup = t_->db.dataPath() / "备份";
    // The backup holds year 4 and the live database is then set to 5, so a successful restore is
    // recognised by year 4 coming back. The test's connection is released so that it does not
    // block the restore.
    t_->db.connection().execute("update 系统参数 set 年度业务点='4'");
    t_->db.connection().execute(shell::backupStatement(backup.string()));
    t_->db.connection().execute("update 系统参数 set 年度业务点='5'");
    t_->db.release();

    // No is the end of it; a file that is no backup is refused and changes nothing.
    QTest::mouseClick(w.Label16, Qt::LeftButton);
    // No answer is scripted, so the question is answered No and nothing further is shown.
    QCOMPARE(t_->prompter.questions.back(), QStringLiteral("目前存在数据,是否要恢复为指定的数据内容"));
    QVERIFY(t_->prompter.shown.empty());
    t_->prompter.answers = {true};
    std::ofstream(t_->db.dataPath() / "notes.txt") << "这不是备份文件";
    // The chosen file is no backup: the engine's refusal is shown as critical and the year stays
    // 5. The file dialog opens in the program's backup folder.
    t_->prompter.files = {QString::fromStdString((t_->db.dataPath() / "notes.txt").string())};
    QTest::mouseClick(w.Label16, Qt::LeftButton);
    QVERIFY(t_->prompter.lastText().startsWith(QStringLiteral("数据备份文件格式不正确")));
    QCOMPARE(t_->prompter.shown.back().icon, ui::Icon::Critical);
    QCOMPARE(t_->prompter.folders.back(), QString::fromStdString(state::program().backupFolder.string()));
    // The shipped contests of the program folder's Data/ are one click away beside it.
    QCOMPARE(t_->prompter.places.back(), QStringList{QString::fromStdString(state::program().DataPath.string())});
    QCOMPARE(t_->db.openNew()->query("select 年度业务点 from 系统参数").text(0, 0), std::string("5"));

    // While another program has the contest open the engine refuses, and the contest stays.
    {
      // This second connection stays open until the block ends, so the engine refuses to replace
      // the database it is using.
      auto company = t_->db.openNew();
      t_->prompter.answers = {true};
      t_->prompter.files = {QString::fromStdString(backup.string())};
      QTest::mouseClick(w.Label16, Qt::LeftButton);
      QVERIFY(t_->prompter.lastText().startsWith(QStringLiteral("数据备份文件格式不正确")));
      QVERIFY(t_->prompter.lastText().contains(QStringLiteral("正在被其他程序使用")));
      QCOMPARE(company->query("select 年度业务点 from 系统参数").text(0, 0), std::string("5"));
    }

    // Cleared so that exactly the two messages of the good restore are counted.
    t_->prompter.shown.clear();
    t_->prompter.answers = {true};
    t_->prompter.files = {QString::fromStdString(backup.string())};
    QTest::mouseClick(w.Label16, Qt::LeftButton);
    QCOMPARE(t_->prompter.shown.size(), size_t(2));
    // No ready-made order file was written, so the first message names the file that could not be
    // loaded. The second reports that the restore is complete.
    QVERIFY(t_->prompter.shown[0].text.contains(QStringLiteral("9年_16组_市场订单.csv")));
    QCOMPARE(t_->prompter.shown[1].text, QStringLiteral("指定数据库恢复完毕"));
    QCOMPARE(t_->db.openNew()->query("select 年度业务点 from 系统参数").text(0, 0), std::string("4"));
    // A restore leaves no shared connection behind, so the teacher has to log in again.
    QVERIFY(!state::program().SharedConnection);
  }

  void restoreWithoutTheDataFolderIsRefused() {
    shell::login w;
    state::program().DataPath = t_->db.dataPath() / "missing";
    QTest::mouseClick(w.Label16, Qt::LeftButton);
    // Without the data folder the restore is refused before any question is asked, and the message
    // shows no icon.
    QCOMPARE(t_->prompter.lastText(), QStringLiteral("文件不全，请将执行文件拷贝到安装目录下！"));
    QCOMPARE(t_->prompter.shown.back().icon, ui::Icon::None);
    QVERIFY(t_->prompter.questions.empty());
  }

  void removeAsksAndThenHasNothingLeft() {
    shell::login w;
    // Released so that the test's own connection does not block the drop.
    t_->db.release();
    QTest::mouseClick(w.Label13, Qt::LeftButton);
    QCOMPARE(t_->prompter.questions.back(), QStringLiteral("你确定要删除指定的数据库吗？"));
    QVERIFY(t_->prompter.shown.empty());
    {
      // Refused with the engine's description while another program has the contest open.
      auto company = t_->db.openNew();
      t_->prompter.answers = {true};
      QTest::mouseClick(w.Label13, Qt::LeftButton);
      QVERIFY(t_->prompter.lastText().startsWith(QStringLiteral("数据库删除失败：")));
      QVERIFY(t_->prompter.lastText().contains(QStringLiteral("正在被其他程序使用")));
      QCOMPARE(t_->prompter.shown.back().icon, ui::Icon::Critical);
      // The refused drop leaves the teacher's row in place.
      QCOMPARE(company->query("select count(*) from 公司信息 where 公司编号='S1'").text(0, 0), std::string("1"));
    }
    t_->prompter.answers = {true};
    QTest::mouseClick(w.Label13, Qt::LeftButton);
    QCOMPARE(t_->prompter.lastText(), QStringLiteral("数据库删除完毕"));
    // After a successful removal a further click finds nothing to remove.
    QTest::mouseClick(w.Label13, Qt::LeftButton);
    QCOMPARE(t_->prompter.lastText(), QStringLiteral("目前没有数据，不能进行删除"));
    QCOMPARE(t_->prompter.shown.back().icon, ui::Icon::Critical);
  }

  void aSecondCopyReachesTheRunningOneEvenWithoutItsWindow() {
    // The process id keeps the channel name apart from other test runs on the same machine.
    QString name = QStringLiteral("zorada-test-%1").arg(QCoreApplication::applicationPid());
    shell::SingleInstance second(name);
    // Nobody listens yet, so the second copy finds no running one.
    QVERIFY(!second.askRunningCopy());
    int asked = 0;
    {
      shell::SingleInstance first(name);
      QVERIFY(first.listen([&asked] { ++asked; }));
      QVERIFY(second.askRunningCopy());
      // The callback arrives through the event loop, so QTRY waits for it.
      QTRY_COMPARE(asked, 1);
    }
    // Once the first copy is destroyed, its channel is gone again.
    QVERIFY(!second.askRunningCopy());
  }

  void cleanup() { t_.reset(); }

 private:
  std::unique_ptr<testing_support::WindowTest> t_;
};

// Creates the QApplication and runs every private slot in order. The moc include is needed because
// the class with Q_OBJECT is declared in this file.
QTEST_MAIN(LoginWindowTest)
#include "LoginWindowTest.moc"
