#include "shell/windows/frmQuestion.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "shell/Feedback.h"
#include "state/ProgramState.h"
#include "ui/Prompter.h"

namespace shell {

frmQuestion::frmQuestion(QWidget* parent) : QDialog(parent) {
  setObjectName("frmQuestion");
  setWindowTitle(QStringLiteral("反馈建议"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  setFixedSize(420, 280);
  auto* caption = new QLabel(QStringLiteral("请写下您的意见和建议（不少于10个字）："), this);
  caption->setGeometry(16, 12, 388, 20);
  Text1 = new QPlainTextEdit(this);
  Text1->setObjectName("Text1");
  Text1->setGeometry(16, 36, 388, 182);
  Text1->clear();
  Command1 = new QPushButton(QStringLiteral("反馈建议"), this);
  Command1->setObjectName("Command1");
  Command1->setGeometry(304, 232, 100, 32);
  Command1->setAutoDefault(false);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void frmQuestion::setSender(const QString& edition, const QString& version, const QString& schoolName) {
  edition_ = edition;
  version_ = version;
  schoolName_ = schoolName;
}

void frmQuestion::Command1_Click() {
  FeedbackSender sender{edition_.toStdString(), version_.toStdString(), schoolName_.toStdString()};
  FeedbackOutcome outcome =
      sendFeedback(state::program().settings.feedbackServer, state::program().DataPath, sender, Text1->toPlainText().toStdString());
  ui::prompter().message(this, QString::fromStdString(outcome.message), ui::Icon::None);
  if (outcome.kind == FeedbackOutcome::Sent) accept();
}

}  // namespace shell
