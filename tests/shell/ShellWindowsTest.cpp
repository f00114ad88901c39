/*
 * Drives the shell's windows through Qt Test: the main window Form1 with its toolbar entries, task
 * area and zoom, the home page frmEx, the help panel, and the feedback, backup and password
 * dialogs. init gives each slot a fresh WindowTest with eight companies. Its scripted prompter
 * records every message, question and file dialog instead of showing them. Mouse input goes to the
 * main window's window handle, so hover and clicks reach whichever widget lies under the point, as
 * real input would.
 */
#include <QDesktopServices>
#include <QDialog>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <fstream>

#include "db/Connection.h"
#include "scoring/分数规则.h"
#include "shell/BackupStatus.h"
#include "shell/windows/Form1.h"
#include "shell/windows/Form10.h"
#include "shell/windows/Form12.h"
#include "shell/windows/frmEx.h"
#include "shell/windows/frmQuestion.h"
#include "shell/windows/ucHelp.h"
#include "state/ProgramState.h"
#include "support/WindowTest.h"
#include "ui/ClickableLabel.h"
#include "ui/HoverLink.h"
#include "ui/TaskZoom.h"
#include "ui/Text.h"
#include "ui/Widgets.h"
#include "ui/WindowRegistry.h"

namespace fs = std::filesystem;
using ui::text;

namespace {

// The mouse moves to a point of the main window, as the window system reports it: enter and leave
// go to the widgets under the mouse, and so does a click.
QPoint pointOf(shell::Form1& w, QWidget* child) { return child->mapTo(&w, child->rect().center()); }

// Moving through the window handle lets Qt send enter and leave events to the widgets the mouse
// passes.
void moveTo(shell::Form1& w, QPoint at) { QTest::mouseMove(w.windowHandle(), at); }

// The mouse first moves onto the entry so the hover state is the one a real click meets, then
// clicks at the same point.
void clickEntry(shell::Form1& w, int i) {
  QPoint at = pointOf(w, w.Image1[i]);
  moveTo(w, at);
  QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, at);
}

// Widgets deleted with deleteLater go only when DeferredDelete events are processed. Flushing them
// lets QPointer checks see the replaced window gone.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace

class ShellWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    t_ = std::make_unique<testing_support::WindowTest>();
    // Eight companies show up as "8组" in the proposed backup name.
    state::program().CompanyCount = 8;
  }

  void cleanup() { t_.reset(); }

  void form1OpensAFreshTaskWindowAtEachClick() {
    int advertisingWindows = 0;
    // The factory for entry 2 counts its calls and names its window Form7, so the test can tell
    // whether each click built a new window. It is unregistered at the end so later slots get the
    // default again.
    ui::registerTaskWindow(2, [&advertisingWindows](QWidget* parent) {
      ++advertisingWindows;
      auto* w = new QWidget(parent);
      w->setObjectName("Form7");
      return w;
    });
    shell::Form1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("VUDevuvero"));
    QCOMPARE(w.size(), QSize(1024, 733));
    QVERIFY(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    QCOMPARE(w.Label1->text(), QStringLiteral("手工版 应用程序版本：V5.16 数据库版本：V5.16"));
    QPointer<QWidget> home = w.taskWindow();
    QVERIFY(dynamic_cast<shell::frmEx*>(home.data()));
    QCOMPARE(home->geometry(), w.taskArea()->rect());
    // The toolbar takes the top 80 pixels and the foot bar 28, so a 733-pixel window leaves 733 −
    // 80 − 28 = 625 for the task area.
    QCOMPARE(w.taskArea()->geometry(), QRect(0, 80, 1024, 625));
    // Only the home entry is highlighted at first.
    for (int i = 0; i < shell::Form1::EntryCount; ++i) QCOMPARE(w.Image2[i]->isVisibleTo(&w), i == 0);
    // Enlarged on a larger screen, the task area and its window grow with the main window; it
    // never gets smaller than a screen of 1024 × 768 holds.
    w.resize(1600, 1000);
    // The area grows to 1000 − 80 − 28 = 892 in height. QTRY waits because the resize is handled
    // through the event loop.
    QTRY_COMPARE(w.taskArea()->geometry(), QRect(0, 80, 1600, 1000 - 80 - 28));
    QCOMPARE(w.footBar->geometry(), QRect(0, 1000 - 28, 1600, 28));
    QCOMPARE(w.minimumSize(), QSize(1024, 733));
    // The task window keeps its layout and is drawn scaled to fill the area (pictures, grids and
    // type alike): the same window, nothing typed into it lost.
    QVERIFY(home->graphicsProxyWidget());
    QCOMPARE(home->size(), QSize(1024, 625));
    // One factor scales both directions: min(1600/1024, 892/625) = min(1.5625, 1.427…) ≈ 1.427, so
    // the whole window fits without distortion.
    QVERIFY(qAbs(w.zoom().factor() - std::min(1600 / 1024.0, 892 / 625.0)) < 1e-9);
    auto* view = w.taskArea()->findChild<QGraphicsView*>("taskZoom");
    QVERIFY(view && view->isVisible());
    QCOMPARE(view->geometry(), w.taskArea()->rect());
    // Its dialogs belong to the main window, as real windows.
    QCOMPARE(ui::dialogParent(home), static_cast<QWidget*>(&w));
    {
      QDialog dialog(home);
      ui::fixedDialog(&dialog, "dialog", QStringLiteral("对话框"), 300, 200);
      QCOMPARE(dialog.parentWidget(), static_cast<QWidget*>(&w));
      QVERIFY(dialog.isWindow());
      dialog.show();
      // The dialog is shown as a window of its own and is not drawn inside the scaled view.
      QVERIFY(!dialog.graphicsProxyWidget());
    }
    w.resize(1024, 733);
    QTRY_COMPARE(w.taskArea()->geometry(), QRect(0, 80, 1024, 625));
    // At base size the proxy is removed, the page goes back into the task area at factor exactly
    // 1.0, and dialogs belong to the page itself again.
    QVERIFY(!home->graphicsProxyWidget());
    QCOMPARE(home->parentWidget(), w.taskArea());
    QCOMPARE(home->geometry(), w.taskArea()->rect());
    QCOMPARE(w.zoom().factor(), 1.0);
    QCOMPARE(ui::dialogParent(home), home.data());
    // A window opened while enlarged is scaled too, and the one it replaces leaves the view.
    w.resize(1600, 1000);
    QTRY_VERIFY(home->graphicsProxyWidget());
    // ShowTaskWindow replaces the window even for the entry already shown.
    w.ShowTaskWindow(0);
    QVERIFY(w.taskWindow() != home.data());
    QVERIFY(w.taskWindow()->graphicsProxyWidget());
    w.resize(1024, 733);
    // Returning to base size takes the new window out of the view as well.
    QTRY_VERIFY(!w.taskWindow()->graphicsProxyWidget());
    home = w.taskWindow();

    // A hover highlight shows over the entry and goes again when the mouse reaches the toolbar's
    // background.
    moveTo(w, pointOf(w, w.Image1[4]));
    QVERIFY(w.Image2[4]->isVisibleTo(&w));
    // The point lies in the toolbar band above y 80 and away from the entries. The hover highlight
    // goes, and the current entry's highlight stays.
    moveTo(w, QPoint(750, 40));
    QVERIFY(!w.Image2[4]->isVisibleTo(&w));
    QVERIFY(w.Image2[0]->isVisibleTo(&w));

    // Clicking another entry replaces the task window. The old one is only scheduled for deletion,
    // hence the flush before checking it.
    clickEntry(w, 2);
    flushDeletes();
    QVERIFY(home.isNull());
    QPointer<QWidget> advertising = w.taskWindow();
    QCOMPARE(advertising->objectName(), QStringLiteral("Form7"));
    QCOMPARE(advertising->parentWidget(), w.taskArea());
    QCOMPARE(advertising->geometry(), w.taskArea()->rect());
    QCOMPARE(w.currentIndex(), 2);
    for (int i = 0; i < shell::Form1::EntryCount; ++i) QCOMPARE(w.Image2[i]->isVisibleTo(&w), i == 2);

    clickEntry(w, 0);
    clickEntry(w, 2);
    flushDeletes();
    QVERIFY(advertising.isNull());
    // Going back to entry 2 built a second Form7, so windows are never reused across clicks.
    QCOMPARE(advertisingWindows, 2);
    QCOMPARE(w.taskWindow()->objectName(), QStringLiteral("Form7"));

    // An entry without an installed window opens an empty page with the entry's name.
    clickEntry(w, 3);
    QCOMPARE(w.taskWindow()->windowTitle(), QStringLiteral("订单分配"));
    QVERIFY(!w.taskWindow()->isWindow());
    ui::registerTaskWindow(2, nullptr);
  }

  // After login the mouse comes from the task area straight onto an entry, never touching the
  // toolbar's background; the first click there opens the entry.
  void theFirstClickOnAToolbarEntryOpensIt() {
    shell::Form1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The mouse starts inside the task area, so the first enter event of the toolbar is on the
    // entry itself.
    moveTo(w, QPoint(500, 400));
    clickEntry(w, 3);
    QCOMPARE(w.currentIndex(), 3);
    // From one entry straight onto the next: only the entry under the mouse and the chosen one
    // are highlighted, and the click opens the one under the mouse.
    moveTo(w, pointOf(w, w.Image1[4]));
    // Moving from entry 4 onto entry 5 without touching the background must not leave 4
    // highlighted.
    clickEntry(w, 5);
    QCOMPARE(w.currentIndex(), 5);
    for (int i = 0; i < shell::Form1::EntryCount; ++i) QCOMPARE(w.Image2[i]->isVisibleTo(&w), i == 5);
  }

  void homePageShowsItsTextsAndTheStoredYear() {
    fs::create_directories(t_->folder() / "Files");
    for (const char* name : {"help.Doc", "工具.exe", "说明.txt"}) std::ofstream(t_->folder() / "Files" / name) << name;
    // The stored year 9 lies beyond the six buttons, and the score rule value shows that rules are
    // read when the page is built.
    t_->connection().execute("update 系统参数 set 年度业务点='9';update 规则库_分数 set 小厂房='4.5'");
    shell::frmEx page;
    QCOMPARE(page.Label2->text(), QStringLiteral("欢迎使用 VUDevuvero"));
    QVERIFY(
        QRegularExpression(QStringLiteral("^教师管理 用户登录时间：\\d{4}年\\d\\d月\\d\\d日 \\d\\d时\\d\\d分\\d\\d秒$"))
            .match(page.Label7->text())
            .hasMatch());
    QCOMPARE(page.Label4->text(), QStringLiteral("未进行数据备份"));
    QCOMPARE(page.Label8->text(), QStringLiteral("操作手册能够让您更好地体验沙盘教学,常用工具及资料让教学更便捷."));
    QCOMPARE(page.Label5->text(), QStringLiteral("查看详情"));
    QCOMPARE(page.Label6->text(), QStringLiteral("查看详情"));
    QCOMPARE(page.Label9->text(), QStringLiteral("数据备份"));
    QCOMPARE(page.Label10->text(), QStringLiteral("修改登录密码"));
    QCOMPARE(page.Label11->text(), QStringLiteral("赛场规模"));
    for (int k = 0; k < 6; ++k) {
      QCOMPARE(page.Option1[k]->text(), QStringLiteral("第%1年").arg(k + 1));
      // Year 9 lands on the sixth button, and both the program state and the stored row become
      // "6".
      QCOMPARE(page.Option1[k]->isChecked(), k == 5);
    }
    QCOMPARE(text(state::program().CurrentYear), QStringLiteral("6"));
    QCOMPARE(text(t_->scalar("select 年度业务点 from 系统参数")), QStringLiteral("6"));
    QCOMPARE(scoring::scoreRules().T26小厂房(), 4.5);

    QTest::mouseClick(page.Option1[2], Qt::LeftButton);
    QVERIFY(page.Option1[2]->isChecked());
    QCOMPARE(text(state::program().CurrentYear), QStringLiteral("3"));
    QCOMPARE(text(t_->scalar("select 年度业务点 from 系统参数")), QStringLiteral("3"));

    // Three files give three links in name order, and the second is 工具.exe with the run icon.
    QCOMPARE(page.fileLinks.size(), size_t(3));
    QCOMPARE(page.fileLinks[0]->text(), QStringLiteral("HELP.DOC"));
    QCOMPARE(page.fileLinks[0]->objectName(), QStringLiteral("FileLink1"));
    QCOMPARE(page.fileIcons[0]->property("picture").toString(), QStringLiteral("word.gif"));
    QCOMPARE(page.fileIcons[1]->property("picture").toString(), QStringLiteral("run.gif"));
    // OpenedFiles records the URLs passed to the desktop services instead of opening them.
    testing_support::OpenedFiles opened;
    QTest::mouseClick(page.fileLinks[0], Qt::LeftButton);
    QTest::mouseClick(page.Label5, Qt::LeftButton);
    QCOMPARE(opened.urls.size(), size_t(2));
    QCOMPARE(opened.urls[0].toLocalFile(), text(t_->folder() / "Files" / "help.Doc"));
    // 查看详情 opens the data folder itself.
    QCOMPARE(fs::path(opened.urls[1].toLocalFile().toStdString()), state::program().DataPath);
    QVERIFY(t_->prompter.shown.empty());

    // The help button's manual is not installed: the teacher is told so.
    QTest::mouseClick(page.Image2, Qt::LeftButton);
    // Nothing new was opened for the help button; the message names the manual's path instead.
    QCOMPARE(opened.urls.size(), size_t(2));
    QCOMPARE(t_->prompter.lastText(),
             QStringLiteral("找不到“%1”，无法打开。").arg(text(t_->folder() / "Files" / "Help.doc")));

    QTest::mouseClick(page.Label11, Qt::LeftButton);
    // The contest size link only reports that the window is unavailable.
    QCOMPARE(t_->prompter.lastText(), QStringLiteral("系统初始化窗口不可用"));
  }

  void uploadAsksBeforeReplacing() {
    fs::path source = t_->folder() / "教案.doc";
    std::ofstream(source) << "v1";
    shell::frmEx page;
    QVERIFY(page.fileLinks.empty());
    // One file is scripted for each of the three upload clicks. The answers are used only when a
    // replacement is asked: No the first time, Yes the second.
    t_->prompter.files = {text(source.string()), text(source.string()), text(source.string())};
    t_->prompter.answers = {false, true};
    QTest::mouseClick(page.Image3, Qt::LeftButton);
    QCOMPARE(page.fileLinks.size(), size_t(1));
    QCOMPARE(page.fileLinks[0]->text(), QStringLiteral("教案.DOC"));
    // The first upload has nothing to replace, so no question is asked and the list gains the new
    // link.
    QVERIFY(t_->prompter.questions.empty());

    std::ofstream(source) << "v2";
    QTest::mouseClick(page.Image3, Qt::LeftButton);
    // The second upload asks and gets No, so the copy in Files keeps v1.
    QCOMPARE(t_->prompter.questions.size(), size_t(1));
    std::ifstream kept(t_->folder() / "Files" / "教案.doc");
    QCOMPARE(std::string((std::istreambuf_iterator<char>(kept)), {}), std::string("v1"));
    // The third click gets Yes and the copy becomes v2; no message is shown for either.
    QTest::mouseClick(page.Image3, Qt::LeftButton);
    std::ifstream replaced(t_->folder() / "Files" / "教案.doc");
    QCOMPARE(std::string((std::istreambuf_iterator<char>(replaced)), {}), std::string("v2"));
    QVERIFY(t_->prompter.shown.empty());
  }

  void helpPanelWithoutAnAddressSaysSo() {
    shell::ucHelp help;
    QTest::mouseClick(help.upperArea, Qt::LeftButton);
    QCOMPARE(t_->prompter.lastText(), QStringLiteral("没有设置在线帮助的网址。"));
  }

  void feedbackChecksTheLengthAndNeedsAServer() {
    shell::frmQuestion question;
    question.setSender("手工版", "V5.16", "一中");
    QCOMPARE(question.windowTitle(), QStringLiteral("反馈建议"));
    QCOMPARE(question.Command1->text(), QStringLiteral("反馈建议"));
    QVERIFY(question.Text1->toPlainText().isEmpty());
    question.Text1->setPlainText(QStringLiteral("一二三四五六七八九"));
    // Nine characters are refused with a plain message and no icon.
    QTest::mouseClick(question.Command1, Qt::LeftButton);
    QCOMPARE(t_->prompter.lastText(), QStringLiteral("请输入超过10个字的反馈建议内容"));
    QCOMPARE(t_->prompter.shown.back().icon, ui::Icon::None);
    question.Text1->setPlainText(QStringLiteral("一二三四五六七八九十"));
    // The length passes, but no feedback server is set, so the network message appears, the text
    // stays for another try, and the dialog stays rejected.
    QTest::mouseClick(question.Command1, Qt::LeftButton);
    QCOMPARE(t_->prompter.lastText(), QStringLiteral("请检查网络，未提交反馈建议"));
    QCOMPARE(question.Text1->toPlainText(), QStringLiteral("一二三四五六七八九十"));
    QCOMPARE(question.result(), int(QDialog::Rejected));

    // A feedback table is created in the data folder and named in the settings, after which the
    // same text is sent and the dialog accepted.
    db::open("Initial Catalog=master;Data Source=", state::program().DataPath)->execute("CREATE DATABASE 反馈");
    db::open("Initial Catalog=反馈;Data Source=", state::program().DataPath)
        ->execute("CREATE TABLE 反馈建议(软件版本 TEXT, 版本号 TEXT, 提交学校 TEXT, 提交日期 TEXT, 提交内容 TEXT)");
    state::program().settings.feedbackServer = "Initial Catalog=反馈;Data Source=";
    QTest::mouseClick(question.Command1, Qt::LeftButton);
    QCOMPARE(t_->prompter.lastText(), QStringLiteral("谢谢您的反馈建议，我们会尽快处理。"));
    QCOMPARE(question.result(), int(QDialog::Accepted));
  }

  // With a server configured the location is a path on the server's disk: typed into the box,
  // not chosen in a local dialog.
  void backupWindowOnAServerTakesATypedServerPath() {
    // With a server name set, the location box becomes editable, the change-path link is hidden,
    // and the tooltip names the server.
    state::program().ServerName = "jiaoshi-pc";
    shell::Form10 backup;
    QVERIFY(!backup.Text2->isReadOnly());
    QVERIFY(backup.Label4->isHidden());
    QVERIFY(backup.Text2->toolTip().contains(QStringLiteral("jiaoshi-pc")));
    const QString typed = text((state::program().DataPath / "服务器上的备份").string());
    // Trailing blanks are added to the typed path. The backup file appears at the path without
    // them, so the location is trimmed before use.
    backup.Text2->setPlainText(typed + QStringLiteral("  "));
    QTest::mouseClick(backup.Command1, Qt::LeftButton);
    QCOMPARE(t_->prompter.lastText(), QStringLiteral("本次数据备分成功！"));
    QVERIFY(std::filesystem::exists(typed.toStdString()));
    QVERIFY(t_->prompter.folders.empty());  // no local file dialog
  }

  void backupWindowProposesTheLocationAndBacksUp() {
    shell::Form10 backup;
    QCOMPARE(backup.windowTitle(), QStringLiteral("数据备份"));
    QCOMPARE(backup.Label1->text(), QStringLiteral("描述"));
    QCOMPARE(backup.Label2->text(), QStringLiteral("位置"));
    QCOMPARE(backup.Label4->text(), QStringLiteral("更改路径"));
    QVERIFY(backup.Text2->isReadOnly());
    // New backups go to the folder whose newest file the backup status shows.
    QString data = text((state::program().backupFolder / "").string());
    // The base name ends with MMDD-HHMM and the eight companies set in init.
    QRegularExpression base(QStringLiteral("沙盘备份_V5\\.16 \\d{4}-\\d{4} 8组$"));
    QVERIFY(backup.Text2->toPlainText().startsWith(data));
    QVERIFY(base.match(backup.Text2->toPlainText()).hasMatch());
    QCOMPARE(backup.Text2->toPlainText().mid(data.size()).indexOf(QStringLiteral("沙盘备份_")), 0);
    // Text typed as the description becomes the prefix of the base name at once.
    backup.Text1->insert(QStringLiteral("期末"));
    QVERIFY(backup.Text2->toPlainText().startsWith(data + QStringLiteral("期末沙盘备份_")));

    // A location in a missing folder fails with the server's description; the window stays.
    QString missing = text((state::program().DataPath / "missing" / "b").string());
    t_->prompter.files = {missing};
    // The change-path link opens the file dialog in the backup folder and puts the chosen path
    // into the location box.
    QTest::mouseClick(backup.Label4, Qt::LeftButton);
    QCOMPARE(t_->prompter.folders.back(), text(state::program().backupFolder.string()));
    QCOMPARE(backup.Text2->toPlainText(), missing);
    QTest::mouseClick(backup.Command1, Qt::LeftButton);
    QVERIFY(t_->prompter.lastText().startsWith(QStringLiteral("数据备分成功失败！")));
    // The failure message carries the engine's description after its fixed prefix, and the dialog
    // stays open and rejected.
    QVERIFY(t_->prompter.lastText().size() > QStringLiteral("数据备分成功失败！").size());
    QCOMPARE(backup.result(), int(QDialog::Rejected));

    // Typing into the description proposes the location again, dropping the path chosen in the
    // dialog.
    QTest::keyClick(backup.Text1, Qt::Key_A);  // the description sets the location again
    QString location = backup.Text2->toPlainText();
    QVERIFY(location.startsWith(data + QStringLiteral("期末a沙盘备份_")));
    // Return in the description box starts the backup. The file is written, the dialog is
    // accepted, and the backup status now reports a time.
    QTest::keyClick(backup.Text1, Qt::Key_Return);
    QCOMPARE(t_->prompter.lastText(), QStringLiteral("本次数据备分成功！"));
    QVERIFY(fs::is_regular_file(location.toStdString()));
    QCOMPARE(backup.result(), int(QDialog::Accepted));
    QVERIFY(
        text(shell::BackupStatusText(state::program().backupFolder)).startsWith(QStringLiteral("最后一次备份时间：")));
  }

  void passwordWindowClearsOrKeepsTheBoxes() {
    shell::Form12 password;
    QCOMPARE(password.windowTitle(), QStringLiteral("密码修改"));
    QCOMPARE(password.Label1->text(), QStringLiteral("输入旧密码"));
    QCOMPARE(password.Label2->text(), QStringLiteral("设置新密码"));
    QCOMPARE(password.Label3->text(), QStringLiteral("重复新密码"));
    for (auto* box : {password.Text1, password.Text2, password.Text3}) QCOMPARE(box->echoMode(), QLineEdit::Password);
    // The old password is right and the new one empty, so the empty-password message comes first
    // and the boxes keep their text.
    password.Text1->setText("1");
    password.Text3->setText("x");
    QTest::mouseClick(password.Command1, Qt::LeftButton);
    QCOMPARE(t_->prompter.lastText(), QStringLiteral("新密码不能为空"));
    QCOMPARE(password.Text3->text(), QStringLiteral("x"));
    // A wrong old password clears the boxes, as its outcome asks.
    password.Text1->setText("wrong");
    QTest::mouseClick(password.Command1, Qt::LeftButton);
    QCOMPARE(t_->prompter.lastText(), QStringLiteral("旧密码错误，请重新输入"));
    QVERIFY(password.Text1->text().isEmpty() && password.Text3->text().isEmpty());
  }

 private:
  std::unique_ptr<testing_support::WindowTest> t_;
};

// Creates the QApplication and runs every private slot, with init and cleanup around each one.
QTEST_MAIN(ShellWindowsTest)
#include "ShellWindowsTest.moc"
