#include "shell/windows/login.h"

#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include "core/Refusal.h"
#include "shell/Backup.h"
#include "shell/BackupStatus.h"
#include "shell/DatabaseRemoval.h"
#include "shell/DatabaseRestore.h"
#include "shell/Login.h"
#include "shell/ServerCatalog.h"
#include "ui/HoverLink.h"
#include "ui/Pictures.h"
#include "ui/Prompter.h"

namespace shell {

login::login(QWidget* parent) : QDialog(parent) {
  setObjectName("login");
  setWindowTitle(QString::fromUtf8(state::Edition));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(420, 260);
  QPixmap background = ui::picture("zj.jpg");
  if (!background.isNull()) {
    QPalette p = palette();
    p.setBrush(QPalette::Window, background.scaled(size()));
    setPalette(p);
    setAutoFillBackground(true);
  }

  Label2 = new QLabel(QStringLiteral("操作密码:"), this);
  Label2->setObjectName("Label2");
  Label2->setGeometry(60, 92, 80, 24);
  Text1 = new QLineEdit(this);
  Text1->setObjectName("Text1");
  Text1->setEchoMode(QLineEdit::Password);
  Text1->setGeometry(140, 90, 200, 26);
  Command1 = new QPushButton(QStringLiteral("确定"), this);
  Command1->setObjectName("Command1");
  Command1->setGeometry(140, 132, 90, 30);
  Command2 = new QPushButton(QStringLiteral("取消"), this);
  Command2->setObjectName("Command2");
  Command2->setGeometry(250, 132, 90, 30);
  Label12 = new QLabel(QStringLiteral("应用程序版本：") + QString::fromUtf8(state::AppVersion), this);
  Label12->setObjectName("Label12");
  Label12->setGeometry(20, 228, 200, 20);
  Label16 = new ui::HoverLink(QStringLiteral("恢复数据库"), this);
  Label16->setObjectName("Label16");
  Label16->setGeometry(20, 180, 80, 20);
  Label13 = new ui::HoverLink(QStringLiteral("移除数据库"), this);
  Label13->setObjectName("Label13");
  Label13->setGeometry(110, 180, 80, 20);
  Label15 = new QLabel(QStringLiteral("正在检测备份数据文件……"), this);
  Label15->setObjectName("Label15");
  Label15->setGeometry(20, 204, 320, 20);
  Label14 = new ui::HoverLink(QStringLiteral("查看详情"), this);
  Label14->setObjectName("Label14");
  Label14->setGeometry(340, 204, 70, 20);

  Command1->setAutoDefault(false);
  Command2->setAutoDefault(false);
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
          [this] { Label15->setText(QString::fromStdString(BackupStatusText(state::program().backupFolder))); });
  Timer1->start();
}

void login::Command1_Click() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  LoginOutcome outcome = Login(state::program(), Text1->text().toStdString());
  QApplication::restoreOverrideCursor();
  switch (outcome.kind) {
    case LoginOutcome::LoggedIn:
      emit loggedIn();
      return;
    case LoginOutcome::Refused:
      ui::prompter().message(this, QString::fromStdString(outcome.message), ui::Icon::Information);
      return;
    case LoginOutcome::ConnectFailed:
      ui::prompter().message(this, QString::fromStdString(outcome.message), ui::Icon::Exclamation);
      if (outcome.endProgram) emit quitRequested();
      return;
  }
}

namespace {
QString text(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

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
  if (restore->databaseExists() &&
      !ui::prompter().question(this, QStringLiteral("目前存在数据,是否要恢复为指定的数据内容")))
    return;
  QString file = ui::prompter().openFile(this, text(readyBackupFolder(state::program()).string()));
  if (file.isEmpty()) return;
  RestoreOutcome outcome;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    outcome = restore->restoreFrom(file.toStdString());
  } catch (const std::exception& e) {
    QApplication::restoreOverrideCursor();
    ui::prompter().message(this, refused + text(e.what()), ui::Icon::Critical);
    return;
  }
  QApplication::restoreOverrideCursor();
  if (outcome.connectFailed) {
    ui::prompter().message(this, text(outcome.message), ui::Icon::Exclamation);
    emit quitRequested();
    return;
  }
  if (!outcome.missingOrderFile.empty())
    ui::prompter().message(
        this, QStringLiteral("没有找到订单文件“%1”，市场订单未导入。").arg(text(outcome.missingOrderFile.string())),
        ui::Icon::Exclamation);
  ui::prompter().message(this, QStringLiteral("指定数据库恢复完毕"), ui::Icon::Information);
}

void login::Label13_Click() {
  try {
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

void login::Label14_Click() {
  QDesktopServices::openUrl(QUrl::fromLocalFile(text(readyBackupFolder(state::program()).string())));
}

}  // namespace shell
