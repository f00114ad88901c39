/*
 * Builds the backup dialog and writes a backup of the program's database to the path in the
 * location box. With a server name set, that path is typed in and lies on the server. Otherwise it
 * is built from the local backup folder, and the location link offers a save dialog. The location
 * is rebuilt from the description and a base name fixed at construction. Confirming passes the
 * trimmed path to the backup, and the dialog closes only on success.
 */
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
#include "ui/Text.h"
#include "ui/Widgets.h"

namespace shell {

using ui::text;

Form10::Form10(QWidget* parent) : QDialog(parent) {
  ui::fixedDialog(this, QStringLiteral("Form10"), QStringLiteral("数据备份"), 440, 230);

  Label1 = ui::label(this, "Label1", QStringLiteral("描述"), QRect(20, 22, 40, 24));
  Text1 = new QLineEdit(this);
  Text1->setObjectName("Text1");
  Text1->setGeometry(64, 20, 356, 26);
  Label2 = ui::label(this, "Label2", QStringLiteral("位置"), QRect(20, 62, 40, 24));
  Text2 = new QPlainTextEdit(this);
  Text2->setObjectName("Text2");
  Text2->setReadOnly(true);
  Text2->setGeometry(64, 60, 356, 84);
  Label4 = ui::link(this, "Label4", QStringLiteral("更改路径"), QRect(64, 152, 80, 22), true);
  // A SQL Server writes the backup itself, on its own machine: the location is a path on its disk,
  // typed into the box (starting in its backup folder), not chosen in a local file dialog.
  const bool onServer = !state::program().ServerName.empty();
  // On a server the location box becomes editable and the local file-dialog link is hidden, since
  // that dialog would browse the wrong disk.
  if (onServer) {
    Text2->setReadOnly(false);
    Text2->setToolTip(QStringLiteral("备份文件由数据库服务器“%1”写入，此路径是该服务器上的路径，可以修改")
                          .arg(text(state::program().ServerName)));
    Label4->hide();
    try {
      serverFolder_ = serverBackupFolder(state::program().connection());
    } catch (const std::exception&) {
      // A server that does not tell its folder: the box holds the file name to complete.
    }
  }
  Command1 = ui::button(this, "Command1", QStringLiteral("确定"), QRect(230, 184, 90, 30));
  Command2 = ui::button(this, "Command2", QStringLiteral("取消"), QRect(330, 184, 90, 30));

  // Computed once from the opening time, so every rebuilt location uses the same base name while
  // the dialog stays open.
  baseName_ = text(backupBaseName(std::chrono::system_clock::now(), state::program().CompanyCount));
  auto locate = [this, onServer] {
    const std::string description = Text1->text().toStdString(), base = baseName_.toStdString();
    Text2->setPlainText(text(onServer ? serverBackupLocation(serverFolder_, description, base)
                                      : backupLocation(readyBackupFolder(state::program()), description, base)));
  };
  locate();
  // Each change of the description rebuilds the whole location, overwriting any path picked or
  // typed by hand.
  connect(Text1, &QLineEdit::textChanged, this, locate);
  connect(Text1, &QLineEdit::returnPressed, this, [this] { Command1_Click(); });
  connect(Label4, &ui::HoverLink::clicked, this, [this] { Label4_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void Form10::Label4_Click() {
  QString proposal = Text1->text() + baseName_;
  QString chosen = ui::prompter().saveFile(this, text(readyBackupFolder(state::program())), proposal);
  // A cancelled dialog gives an empty string; that, or an answer equal to the bare proposal,
  // leaves the location box unchanged.
  if (!chosen.isEmpty() && chosen != proposal) Text2->setPlainText(chosen);
}

void Form10::Command1_Click() {
  try {
    backupDatabase(state::program().connection(), Text2->toPlainText().trimmed().toStdString());
  } catch (const std::exception& e) {
    // On failure the dialog stays open with the location intact, so the user can correct it and
    // retry.
    ui::prompter().message(this, QStringLiteral("数据备分成功失败！") + text(e.what()), ui::Icon::Information);
    return;
  }
  ui::prompter().message(this, QStringLiteral("本次数据备分成功！"), ui::Icon::Information);
  accept();
}

}  // namespace shell
