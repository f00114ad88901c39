/*
 * Builds the frameless login dialog and turns its actions into signals. A successful login emits
 * loggedIn; the cancel button or a fatal connection failure emits quitRequested, leaving it to the
 * receiver to replace or end the window. Beside the password box it offers database restore,
 * database removal and a link to the backup folder, all working on the program-wide state. The
 * backup status line shows a placeholder until a one-shot timer fills it a second after
 * construction. Dragging the drawn caption band moves the window.
 */
#include "shell/windows/login.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include "core/Refusal.h"
#include "shell/Backup.h"
#include "shell/BackupStatus.h"
#include "shell/DatabaseRemoval.h"
#include "shell/DatabaseRestore.h"
#include "shell/Login.h"
#include "shell/ServerCatalog.h"
#include "ui/BusyCursor.h"
#include "ui/HoverLink.h"
#include "ui/Open.h"
#include "ui/Pictures.h"
#include "ui/Prompter.h"
#include "ui/Text.h"
#include "ui/Widgets.h"

namespace shell {

using ui::text;

namespace {
// Shared by the caption label and the drag test in mousePressEvent, so the draggable band is
// exactly the caption.
constexpr int kCaptionHeight = 24;
}

login::login(QWidget* parent) : QDialog(parent) {
  setObjectName("login");
  setWindowTitle(text(state::Edition));
  // A title bar without buttons: the window ends only through 取消 or a login. Window managers
  // such as openbox draw a close button on every title bar they draw, so the window draws its own.
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setFixedSize(420, 260);
  QPixmap background = ui::picture("zj.jpg");
  // Without the picture the window keeps its plain palette; with it, the picture is stretched to
  // the fixed 420 × 260 size.
  if (!background.isNull()) {
    QPalette p = palette();
    p.setBrush(QPalette::Window, background.scaled(size()));
    setPalette(p);
    setAutoFillBackground(true);
  }

  caption = ui::label(this, "caption", windowTitle(), QRect(0, 0, width(), kCaptionHeight));
  caption->setAlignment(Qt::AlignCenter);
  caption->setStyleSheet(QStringLiteral("background: #2b5a91; color: white; font-weight: bold;"));
  // In Qt style sheets a namespaced class is written with -- in place of ::, so this rule matches
  // only this dialog.
  setStyleSheet(QStringLiteral("shell--login { border: 1px solid #2b5a91; }"));

  Label2 = ui::label(this, "Label2", QStringLiteral("操作密码:"), QRect(60, 92, 80, 24));
  Text1 = new QLineEdit(this);
  Text1->setObjectName("Text1");
  Text1->setEchoMode(QLineEdit::Password);
  Text1->setGeometry(140, 90, 200, 26);
  Command1 = ui::button(this, "Command1", QStringLiteral("确定"), QRect(140, 132, 90, 30));
  Command2 = ui::button(this, "Command2", QStringLiteral("取消"), QRect(250, 132, 90, 30));
  Label12 =
      ui::label(this, "Label12", QStringLiteral("应用程序版本：") + text(state::AppVersion), QRect(20, 228, 200, 20));
  Label16 = ui::link(this, "Label16", QStringLiteral("恢复数据库"), QRect(20, 180, 80, 20));
  Label13 = ui::link(this, "Label13", QStringLiteral("移除数据库"), QRect(110, 180, 80, 20));
  Label15 = ui::label(this, "Label15", QStringLiteral("正在检测备份数据文件……"), QRect(20, 204, 320, 20));
  Label14 = ui::link(this, "Label14", QStringLiteral("查看详情"), QRect(340, 204, 70, 20));

  // Pressing Enter in the password box logs in just as the button does.
  connect(Text1, &QLineEdit::returnPressed, this, [this] { Command1_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { emit quitRequested(); });
  connect(Label16, &ui::HoverLink::clicked, this, [this] { Label16_Click(); });
  connect(Label13, &ui::HoverLink::clicked, this, [this] { Label13_Click(); });
  connect(Label14, &ui::HoverLink::clicked, this, [this] { Label14_Click(); });

  Text1->setFocus();

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setSingleShot(true);
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this,
          [this] { Label15->setText(text(BackupStatusText(state::program().backupFolder))); });
  // Filling the status a second later lets the window appear before the backup folder is examined.
  Timer1->start();
}

void login::Command1_Click() {
  // The busy cursor lives only inside this lambda, so it is gone before any message box opens.
  LoginOutcome outcome = [this] {
    ui::BusyCursor busy;
    return Login(state::program(), Text1->text().toStdString());
  }();
  switch (outcome.kind) {
    case LoginOutcome::LoggedIn:
      // A successful login may still carry a warning, which is shown before the main window is
      // requested.
      if (!outcome.message.empty()) ui::prompter().message(this, text(outcome.message), ui::Icon::Exclamation);
      emit loggedIn();
      return;
    case LoginOutcome::Refused:
      ui::prompter().message(this, text(outcome.message), ui::Icon::Information);
      return;
    case LoginOutcome::ConnectFailed:
      ui::prompter().message(this, text(outcome.message), ui::Icon::Exclamation);
      // Only a failure marked as ending the program quits; otherwise the user may try again.
      if (outcome.endProgram) emit quitRequested();
      return;
  }
}

void login::Label16_Click() {
  const QString refused = QStringLiteral("数据备份文件格式不正确");
  std::unique_ptr<DatabaseRestore> restore;
  try {
    restore = std::make_unique<DatabaseRestore>(state::program());
  } catch (const core::Refusal& e) {
    ui::prompter().message(this, text(e.what()), ui::Icon::None);
    return;
  } catch (const std::exception& e) {
    ui::prompter().message(this, refused + text(e.what()), ui::Icon::Critical);
    return;
  }
  // With data already present, answering no to the overwrite question cancels before any file is
  // chosen.
  if (restore->databaseExists() &&
      !ui::prompter().question(this, QStringLiteral("目前存在数据,是否要恢复为指定的数据内容")))
    return;
  QString file;
  if (state::program().ServerName.empty()) {
    // The shipped standard and demonstration contests lie in the program folder's Data/: one
    // click away beside the backup folder.
    file = ui::prompter().openFileWithPlaces(this, text(readyBackupFolder(state::program())),
                                             {text(state::program().DataPath.string())});
  } else {
    // A server reads the backup from its own disk: the path is typed, starting from the server's
    // backup folder (the shipped contests reach a server through zorada-db copy).
    std::string folder;
    try {
      folder = restore->serverBackupFolder();
    } catch (const std::exception&) {
      // A server that does not tell its folder: the teacher types the whole path.
    }
    file = ui::prompter().askPath(
        this,
        QStringLiteral("数据库服务器“%1”上的备份文件（该服务器上的路径）：").arg(text(state::program().ServerName)),
        text(folder));
  }
  // An empty answer means the file choice was cancelled.
  if (file.isEmpty()) return;
  RestoreOutcome outcome;
  try {
    ui::BusyCursor busy;
    outcome = restore->restoreFrom(file.toStdString());
  } catch (const std::exception& e) {
    ui::prompter().message(this, refused + text(e.what()), ui::Icon::Critical);
    return;
  }
  // A failed connection reported by the restore ends the program rather than returning to the
  // password box.
  if (outcome.connectFailed) {
    ui::prompter().message(this, text(outcome.message), ui::Icon::Exclamation);
    emit quitRequested();
    return;
  }
  // A missing order file is only a warning; the restore is still reported as complete.
  if (!outcome.missingOrderFile.empty())
    ui::prompter().message(this,
                           QStringLiteral("没有找到订单文件“%1”，市场订单未导入。").arg(text(outcome.missingOrderFile)),
                           ui::Icon::Exclamation);
  ui::prompter().message(this, QStringLiteral("指定数据库恢复完毕"), ui::Icon::Information);
}

void login::Label13_Click() {
  try {
    // An exception from the check or the removal shows its text after the removal-failed prefix.
    if (!databaseExists(state::program())) {
      ui::prompter().message(this, QStringLiteral("目前没有数据，不能进行删除"), ui::Icon::Critical);
      return;
    }
    if (!ui::prompter().question(this, QStringLiteral("你确定要删除指定的数据库吗？"))) return;
    removeDatabase(state::program());
  } catch (const std::exception& e) {
    ui::prompter().message(this, QStringLiteral("数据库删除失败：") + text(e.what()), ui::Icon::Critical);
    return;
  }
  ui::prompter().message(this, QStringLiteral("数据库删除完毕"), ui::Icon::Information);
}

void login::Label14_Click() { ui::openLocal(this, readyBackupFolder(state::program())); }

void login::mousePressEvent(QMouseEvent* event) {
  // A left press in the caption band starts a move by the window system. windowHandle is checked
  // because it can be null before the native window exists.
  if (event->button() == Qt::LeftButton && event->position().y() < kCaptionHeight && windowHandle())
    windowHandle()->startSystemMove();
  // The event is still passed on, so the dialog's own press handling runs as well.
  QDialog::mousePressEvent(event);
}

}  // namespace shell
