/*
 * Checks the UI layer's behaviour: the submission strip's refresh rules, Chinese texts in Qt's own
 * dialogs, password stars, what opening files and web addresses reports, message box width and
 * buttons, when a clickable label counts a click, how runAction ends and retries, and the busy
 * cursor. initTestCase prepares the application once, and each test then gets a fresh WindowTest.
 * Its prompter records the messages the code shows and is reset per case wherever a test has
 * several. Only the message box test uses a real QtPrompter, inspecting each box from a zero-time
 * timer while the box is up.
 */
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "core/Refusal.h"
#include "db/Error.h"
#include "support/WindowTest.h"
#include "ui/Action.h"
#include "ui/Application.h"
#include "ui/BusyCursor.h"
#include "ui/ClickableLabel.h"
#include "ui/Open.h"
#include "ui/SubmissionStrip.h"
#include "ui/Text.h"

namespace fs = std::filesystem;
using ui::text;

class UiTest : public QObject {
  Q_OBJECT

  // The message box the prompter shows next, inspected and closed once it is up.
  void onNextMessageBox(std::function<void(QMessageBox*)> look) {
    // A zero-time timer fires only once an event loop runs, which is inside the modal box's own
    // loop, so by then the box is the active modal widget.
    QTimer::singleShot(0, this, [look] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      look(box);
      // Accepting closes the box, so the prompter call that opened it returns.
      box->accept();
    });
  }

 private slots:
  // The application is prepared once, before any test runs, so the button texts checked below are
  // those of the prepared application.
  void initTestCase() { QVERIFY(ui::prepareApplication(*qobject_cast<QApplication*>(QCoreApplication::instance()))); }

  void init() { t_ = std::make_unique<testing_support::WindowTest>(testing_support::WindowTest::BeforeLogin); }
  void cleanup() { t_.reset(); }

  // The strip reads through its source; a failed read keeps what it showed, and a read that lets
  // the strip's timer run again (a database wait) is never entered a second time.
  void submissionStripKeepsItsChipsAndNeverReadsInsideARead() {
    int reads = 0;
    bool fail = false;
    ui::SubmissionStrip* strip = nullptr;
    // The source counts its reads and calls refresh from inside itself, as a timer firing during a
    // database wait would; a count of 1 after construction shows that the inner call did not read
    // again.
    auto source = [&]() -> std::vector<ui::SubmissionStrip::Chip> {
      ++reads;
      if (strip) strip->refresh();  // as a timer would inside a wait
      if (fail) throw std::runtime_error("连接中断");
      return {{"U1", "广2", ""}, {"U2", "", "报"}};
    };
    QWidget window;
    strip = new ui::SubmissionStrip(&window, source, 8);
    QCOMPARE(reads, 1);  // read once when made
    strip->refresh();
    QCOMPARE(reads, 2);
    QCOMPARE(strip->chips().size(), size_t(2));
    QCOMPARE(strip->chips()[0].advertising, QStringLiteral("广2"));
    // With fail set, the source throws after the nested refresh; refresh must absorb the exception
    // and leave both chips as they were.
    fail = true;
    strip->refresh();
    QCOMPARE(strip->chips().size(), size_t(2));
    QCOMPARE(strip->chips()[1].reports, QStringLiteral("报"));
  }

  void qtDialogsSpeakChineseAndPasswordsShowStars() {
    QDialogButtonBox buttons(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
    QCOMPARE(buttons.button(QDialogButtonBox::Open)->text(), QStringLiteral("打开"));
    QLineEdit password;
    password.setEchoMode(QLineEdit::Password);
    password.setText(QStringLiteral("a密"));
    // A Latin and a Chinese character give two stars: one per character.
    QCOMPARE(password.displayText(), QStringLiteral("**"));
  }

  void linksTellWhatTheyCannotOpen() {
    fs::path document = t_->folder() / "Files" / "教案.doc";
    fs::create_directories(document.parent_path());
    std::ofstream(document) << "x";
    fs::path missing = t_->folder() / "Files" / "缺少.doc";
    struct Case {
      fs::path path;
      bool handled;  // a program takes local files
      bool opens;
      QString message;
    } cases[] = {
        {document, true, true, {}},
        {document.parent_path(), true, true, {}},
        {missing, true, false, QStringLiteral("找不到“%1”，无法打开。").arg(text(missing))},
        {document, false, false, QStringLiteral("没有可以打开“%1”的程序。").arg(text(document))},
    };
    for (const auto& c : cases) {
      // A fresh prompter per case, so lastText holds only this case's message and is empty when
      // the open succeeds.
      t_->prompter = ui::ScriptedPrompter{};
      std::optional<testing_support::OpenedFiles> opened;
      // Making an OpenedFiles is what gives local files a program in the handled cases; without
      // one, openLocal finds none, as the last case expects.
      if (c.handled) opened.emplace();
      QCOMPARE(ui::openLocal(nullptr, c.path), c.opens);
      QCOMPARE(t_->prompter.lastText(), c.message);
      // One URL is recorded for a successful open and none for the missing file.
      if (opened) QCOMPARE(opened->urls.size(), size_t(c.opens ? 1 : 0));
    }
  }

  void aWebAddressThatCannotOpenIsTold() {
    // A failed open returns false and names the address in its message.
    QVERIFY(!ui::openAddress(nullptr, "http://help.invalid/"));
    QCOMPARE(t_->prompter.lastText(), QStringLiteral("无法打开网址“http://help.invalid/”。"));
  }

  void messageBoxesAreWideEnoughForTheirTitle() {
    ui::QtPrompter prompter;
    int width = 0;
    QString button;
    // The callback runs while the box is up, before message returns, so the box's width and button
    // text are read there.
    onNextMessageBox([&](QMessageBox* box) {
      width = box->width();
      button = box->button(QMessageBox::Ok)->text();
    });
    prompter.message(nullptr, QStringLiteral("输入有误"), ui::Icon::Information, QStringLiteral("zorada"));
    // The measured width is printed when it is too small.
    QVERIFY2(width >= ui::QtPrompter::kMinimumWidth, qPrintable(QString::number(width)));
    QCOMPARE(button, QStringLiteral("确定"));

    QStringList answers;
    onNextMessageBox([&](QMessageBox* box) {
      width = box->width();
      answers = {box->button(QMessageBox::Yes)->text(), box->button(QMessageBox::No)->text()};
    });
    prompter.question(nullptr, QStringLiteral("删除？"), QStringLiteral("zorada"));
    QVERIFY(width >= ui::QtPrompter::kMinimumWidth);
    // The question offers Yes and No, each with its Chinese text.
    QCOMPARE(answers, (QStringList{QStringLiteral("是"), QStringLiteral("否")}));
  }

  void aClickCountsOnlyWhenReleasedOverTheLabel() {
    QWidget window;
    window.resize(200, 100);
    auto* label = new ui::ClickableLabel(QStringLiteral("链接"), &window);
    label->setGeometry(10, 10, 60, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicked(label, &ui::ClickableLabel::clicked);
    // (5, 5) lies inside the label's 60 × 20 area.
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(clicked.count(), 1);
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(5, 5));
    // The release at (100, 50) is outside the label, so this press makes no click, and neither
    // does the right-button click after it; the count stays 1.
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(100, 50));
    QTest::mouseClick(label, Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(clicked.count(), 1);
  }

  // An action's end as the teacher sees it: its done text, a refusal's own message, or the failure
  // text with the error's description; nothing after a refusal or failure.
  void actionsTellHowTheyEnded() {
    struct Case {
      std::function<void()> action;
      bool completed;
      QString text;
      ui::Icon icon;
    } cases[] = {
        {[] {}, true, QStringLiteral("保存成功"), ui::Icon::Information},
        {[] { throw core::Refusal("公司代码不对"); }, false, QStringLiteral("公司代码不对"), ui::Icon::Critical},
        {[] { throw std::runtime_error("磁盘已满"); }, false, QStringLiteral("保存失败: 磁盘已满"),
         ui::Icon::Exclamation},
    };
    for (const auto& c : cases) {
      t_->prompter = ui::ScriptedPrompter{};
      // The icon passed is used for a refusal (Critical); a plain exception gets Exclamation with
      // the failure prefix before its text; success shows the done text as Information.
      QCOMPARE(ui::runAction(nullptr, QStringLiteral("保存失败: "), c.action, ui::Icon::Critical,
                             QStringLiteral("保存成功")),
               c.completed);
      // Every ending shows exactly one message.
      QCOMPARE(t_->prompter.shown.size(), size_t(1));
      QCOMPARE(t_->prompter.shown.back().text, c.text);
      QVERIFY(t_->prompter.shown.back().icon == c.icon);
      // No override cursor is left behind after any case, including the ones that throw.
      QVERIFY(!QApplication::overrideCursor());
    }
  }

  // A deadlock victim's action runs once more; a second deadlock is shown as such.
  void anActionChosenAsDeadlockVictimRunsOnceMore() {
    struct Case {
      int deadlocks;
      bool completed;
      int runs;
    } cases[] = {{0, true, 1}, {1, true, 2}, {2, false, 2}};
    for (const auto& c : cases) {
      t_->prompter = ui::ScriptedPrompter{};
      int runs = 0;
      const bool completed = ui::runAction(nullptr, QStringLiteral("保存失败: "), [&] {
        // The first c.deadlocks runs throw a deadlock-victim error; with two, the retry throws
        // again and runs stops at 2, so the action runs at most twice.
        if (++runs <= c.deadlocks) throw db::Error("Transaction was deadlocked", db::Error::kDeadlockVictim, "40001");
      });
      QCOMPARE(completed, c.completed);
      QCOMPARE(runs, c.runs);
      // The failure text then joins the prefix, the deadlock note and the database message.
      if (!c.completed)
        QCOMPARE(t_->prompter.lastText(), QStringLiteral("保存失败: 数据库死锁，请重试: Transaction was deadlocked"));
    }
  }

  void theBusyCursorGoesAlsoWhenTheWorkFails() {
    try {
      // The busy cursor is destroyed while the exception unwinds the try block.
      ui::BusyCursor busy;
      QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
      throw std::runtime_error("database");
    } catch (const std::runtime_error&) {
    }
    QVERIFY(!QApplication::overrideCursor());
  }

 private:
  std::unique_ptr<testing_support::WindowTest> t_;
};

QTEST_MAIN(UiTest)
#include "UiTest.moc"
