#include "shell/windows/ucHelp.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QUrl>

#include "state/ProgramState.h"
#include "shell/windows/frmQuestion.h"
#include "ui/Pictures.h"

namespace shell {

namespace {

QLabel* area(QWidget* parent, const QString& name, const QString& text, int top, int height) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(0, top, parent->width(), height);
  label->setAlignment(Qt::AlignCenter);
  label->setCursor(ui::handCursor());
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
  upperArea = area(this, "upperArea", QStringLiteral("访问在线帮助"), 6, 34);
  lowerArea = area(this, "lowerArea", QStringLiteral("提交反馈建议"), 40, 34);
  upperArea->installEventFilter(this);
  lowerArea->installEventFilter(this);
}

void ucHelp::setTexts(const QString& edition, const QString& version, const QString& schoolName) {
  edition_ = edition;
  version_ = version;
  schoolName_ = schoolName;
}

bool ucHelp::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (watched == upperArea) upperArea_Click();
    if (watched == lowerArea) lowerArea_Click();
  }
  return QWidget::eventFilter(watched, event);
}

void ucHelp::upperArea_Click() {
  const std::string& address = state::program().settings.helpWebAddress;
  if (!address.empty()) QDesktopServices::openUrl(QUrl::fromUserInput(QString::fromStdString(address)));
}

void ucHelp::lowerArea_Click() {
  frmQuestion question(window());
  question.setSender(edition_, version_, schoolName_);
  question.exec();
}

}  // namespace shell
