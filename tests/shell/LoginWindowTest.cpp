#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "shell/ProgramState.h"
#include "shell/windows/login.h"
#include "support/TempDatabase.h"
#include "ui/HoverLink.h"
#include "ui/Prompter.h"

class LoginWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    db_ = std::make_unique<testing_support::TempDatabase>();
    shell::state() = shell::ProgramState{};
    shell::state().start(db_->dataPath().parent_path(), db_->dataPath().parent_path());
    ui::setPrompter(&prompter_);
    prompter_ = ui::ScriptedPrompter{};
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
    QVERIFY(shell::state().SharedConnection != nullptr);
  }

  void cleanup() {
    shell::state().SharedConnection.reset();
    ui::setPrompter(nullptr);
    db_.reset();
  }

 private:
  std::unique_ptr<testing_support::TempDatabase> db_;
  ui::ScriptedPrompter prompter_;
};

QTEST_MAIN(LoginWindowTest)
#include "LoginWindowTest.moc"
