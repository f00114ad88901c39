/*
 * Builds the feedback dialog. Its text is sent to the configured feedback server together with the
 * edition, version and school name set through setSender. The result's message is always shown,
 * and only a sent text closes the dialog.
 */
#include "shell/windows/frmQuestion.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "shell/Feedback.h"
#include "state/ProgramState.h"
#include "ui/Prompter.h"
#include "ui/Text.h"
#include "ui/Widgets.h"

namespace shell {

frmQuestion::frmQuestion(QWidget* parent) : QDialog(parent) {
  ui::fixedDialog(this, QStringLiteral("frmQuestion"), QStringLiteral("反馈建议"), 420, 280);
  ui::label(this, {}, QStringLiteral("请写下您的意见和建议（不少于10个字）："), QRect(16, 12, 388, 20));
  Text1 = new QPlainTextEdit(this);
  Text1->setObjectName("Text1");
  Text1->setGeometry(16, 36, 388, 182);
  Text1->clear();
  Command1 = ui::button(this, "Command1", QStringLiteral("反馈建议"), QRect(304, 232, 100, 32));
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

// Values not set before sending go out as empty strings.
void frmQuestion::setSender(const QString& edition, const QString& version, const QString& schoolName) {
  edition_ = edition;
  version_ = version;
  schoolName_ = schoolName;
}

void frmQuestion::Command1_Click() {
  FeedbackSender sender{edition_.toStdString(), version_.toStdString(), schoolName_.toStdString()};
  FeedbackOutcome outcome = sendFeedback(state::program().settings.feedbackServer, state::program().DataPath, sender,
                                         Text1->toPlainText().toStdString());
  ui::prompter().message(this, ui::text(outcome.message), ui::Icon::None);
  // Any other outcome keeps the dialog and its text open for editing and another send.
  if (outcome.kind == FeedbackOutcome::Sent) accept();
}

}  // namespace shell
