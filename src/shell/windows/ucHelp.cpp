/*
 * Builds the help panel as two centred text areas, white and turning yellow under the mouse. The
 * upper area opens the help address from the program's settings. The lower area opens a modal
 * feedback window filled with the texts that setTexts stored, which stay empty until setTexts
 * runs.
 */
#include "shell/windows/ucHelp.h"

#include "shell/windows/frmQuestion.h"
#include "state/ProgramState.h"
#include "ui/ClickableLabel.h"
#include "ui/Open.h"
#include "ui/Prompter.h"

namespace shell {

namespace {

// The label takes the parent's full width at the time of the call, so the parent must already have
// its size; the constructor resizes before it builds the areas.
ui::ClickableLabel* area(QWidget* parent, const QString& name, const QString& text, int top, int height) {
  auto* label = new ui::ClickableLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(0, top, parent->width(), height);
  label->setAlignment(Qt::AlignCenter);
  label->setAttribute(Qt::WA_Hover);
  label->setStyleSheet(
      QStringLiteral("QLabel { color: white; font-size: 14px; }"
                     "QLabel:hover { color: #ffe27a; }"));
  return label;
}

}  // namespace

ucHelp::ucHelp(QWidget* parent) : QWidget(parent) {
  setObjectName("ucHelp");
  // 3270 twips wide; as high as the toolbar it sits on.
  resize(3270 / 15, 80);
  // The two areas share the 80-pixel height: 6 to 40 and 40 to 74.
  upperArea = area(this, "upperArea", QStringLiteral("访问在线帮助"), 6, 34);
  lowerArea = area(this, "lowerArea", QStringLiteral("提交反馈建议"), 40, 34);
  connect(upperArea, &ui::ClickableLabel::clicked, this, [this] { upperArea_Click(); });
  connect(lowerArea, &ui::ClickableLabel::clicked, this, [this] { lowerArea_Click(); });
}

void ucHelp::setTexts(const QString& edition, const QString& version, const QString& schoolName) {
  edition_ = edition;
  version_ = version;
  schoolName_ = schoolName;
}

void ucHelp::upperArea_Click() {
  const std::string& address = state::program().settings.helpWebAddress;
  // An empty address shows a notice and opens nothing.
  if (address.empty()) {
    ui::prompter().message(this, QStringLiteral("没有设置在线帮助的网址。"), ui::Icon::Information);
    return;
  }
  ui::openAddress(this, address);
}

void ucHelp::lowerArea_Click() {
  // The window is parented to the top-level window so the dialog sits over it; exec blocks until
  // the dialog is closed.
  frmQuestion question(window());
  question.setSender(edition_, version_, schoolName_);
  question.exec();
}

}  // namespace shell
