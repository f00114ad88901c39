/*
 * Builds the password dialog and passes the old password, the new one and its repetition to the
 * password change on the program's connection. The outcome decides the message shown, whether the
 * boxes are emptied and whether the dialog closes.
 */
#include "shell/windows/Form12.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "shell/PasswordChange.h"
#include "state/ProgramState.h"
#include "ui/Prompter.h"
#include "ui/Text.h"
#include "ui/Widgets.h"

namespace shell {

Form12::Form12(QWidget* parent) : QDialog(parent) {
  ui::fixedDialog(this, QStringLiteral("Form12"), QStringLiteral("密码修改"), 340, 200);
  const char* names[] = {"Label1", "Label2", "Label3"};
  const char* captions[] = {"输入旧密码", "设置新密码", "重复新密码"};
  const char* boxes[] = {"Text1", "Text2", "Text3"};
  QLabel* labels[3];
  QLineEdit* texts[3];
  // Rows sit 40 px apart: i = 0, 1, 2 gives tops of 22, 62 and 102, with the buttons below at 150.
  for (int i = 0; i < 3; ++i) {
    labels[i] = ui::label(this, names[i], ui::text(captions[i]), QRect(30, 22 + i * 40, 90, 26));
    texts[i] = new QLineEdit(this);
    texts[i]->setObjectName(boxes[i]);
    texts[i]->setEchoMode(QLineEdit::Password);
    texts[i]->setGeometry(120, 22 + i * 40, 190, 26);
  }
  Label1 = labels[0];
  Label2 = labels[1];
  Label3 = labels[2];
  Text1 = texts[0];
  Text2 = texts[1];
  Text3 = texts[2];
  Command1 = ui::button(this, "Command1", QStringLiteral("确定"), QRect(120, 150, 90, 30));
  Command2 = ui::button(this, "Command2", QStringLiteral("取消"), QRect(220, 150, 90, 30));
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void Form12::Command1_Click() {
  PasswordChangeOutcome outcome;
  try {
    outcome = changePassword(state::program().connection(), Text1->text().toStdString(), Text2->text().toStdString(),
                             Text3->text().toStdString());
  } catch (const std::exception& e) {
    // A thrown error shows its text and keeps the typed entries in their boxes.
    ui::prompter().message(this, ui::text(e.what()), ui::Icon::Information);
    return;
  }
  ui::prompter().message(this, ui::text(outcome.message), ui::Icon::Information);
  if (outcome.clearBoxes) {
    Text1->clear();
    Text2->clear();
    Text3->clear();
  }
  // Only a completed change closes the dialog; every other outcome leaves it open for another try.
  if (outcome.kind == PasswordChangeOutcome::Changed) accept();
}

}  // namespace shell
