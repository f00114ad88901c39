#include "shell/windows/login.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTimer>

#include "shell/BackupStatus.h"
#include "shell/Login.h"
#include "ui/HoverLink.h"
#include "ui/Pictures.h"
#include "ui/Prompter.h"

namespace shell {

login::login(QWidget* parent) : QDialog(parent) {
  setObjectName("login");
  setWindowTitle(QString::fromUtf8(Edition));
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
  Label12 = new QLabel(QStringLiteral("应用程序版本：") + QString::fromUtf8(AppVersion), this);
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

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setSingleShot(true);
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this,
          [this] { Label15->setText(QString::fromStdString(BackupStatusText(state().backupFolder))); });
  Timer1->start();
}

void login::Command1_Click() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  LoginOutcome outcome = Login(state(), Text1->text().toStdString());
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

}  // namespace shell
