#include "shell/windows/Form10.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <chrono>

#include "shell/Backup.h"
#include "state/ProgramState.h"
#include "ui/HoverLink.h"
#include "ui/Prompter.h"

namespace shell {

namespace {
QString text(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

Form10::Form10(QWidget* parent) : QDialog(parent) {
  setObjectName("Form10");
  setWindowTitle(QStringLiteral("数据备份"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  setFixedSize(440, 230);

  Label1 = new QLabel(QStringLiteral("描述"), this);
  Label1->setObjectName("Label1");
  Label1->setGeometry(20, 22, 40, 24);
  Text1 = new QLineEdit(this);
  Text1->setObjectName("Text1");
  Text1->setGeometry(64, 20, 356, 26);
  Label2 = new QLabel(QStringLiteral("位置"), this);
  Label2->setObjectName("Label2");
  Label2->setGeometry(20, 62, 40, 24);
  Text2 = new QPlainTextEdit(this);
  Text2->setObjectName("Text2");
  Text2->setReadOnly(true);
  Text2->setGeometry(64, 60, 356, 84);
  Label4 = new ui::HoverLink(QStringLiteral("更改路径"), this, true);
  Label4->setObjectName("Label4");
  Label4->setGeometry(64, 152, 80, 22);
  Command1 = new QPushButton(QStringLiteral("确定"), this);
  Command1->setObjectName("Command1");
  Command1->setGeometry(230, 184, 90, 30);
  Command2 = new QPushButton(QStringLiteral("取消"), this);
  Command2->setObjectName("Command2");
  Command2->setGeometry(330, 184, 90, 30);
  Command1->setAutoDefault(false);
  Command2->setAutoDefault(false);

  baseName_ = text(backupBaseName(std::chrono::system_clock::now(), state::program().CompanyCount));
  auto locate = [this] {
    Text2->setPlainText(
        text(backupLocation(readyBackupFolder(state::program()), Text1->text().toStdString(), baseName_.toStdString())));
  };
  locate();
  connect(Text1, &QLineEdit::textChanged, this, locate);
  connect(Text1, &QLineEdit::returnPressed, this, [this] { Command1_Click(); });
  connect(Label4, &ui::HoverLink::clicked, this, [this] { Label4_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void Form10::Label4_Click() {
  QString proposal = Text1->text() + baseName_;
  QString chosen = ui::prompter().saveFile(this, text(readyBackupFolder(state::program()).string()), proposal);
  if (!chosen.isEmpty() && chosen != proposal) Text2->setPlainText(chosen);
}

void Form10::Command1_Click() {
  try {
    backupDatabase(state::program().connection(), Text2->toPlainText().toStdString());
  } catch (const std::exception& e) {
    ui::prompter().message(this, QStringLiteral("数据备分成功失败！") + text(e.what()), ui::Icon::Information);
    return;
  }
  ui::prompter().message(this, QStringLiteral("本次数据备分成功！"), ui::Icon::Information);
  accept();
}

}  // namespace shell
