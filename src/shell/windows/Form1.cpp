#include "shell/windows/Form1.h"

#include <QLabel>
#include <QStatusBar>

#include "shell/ProgramState.h"

namespace shell {

Form1::Form1(QWidget* parent) : QMainWindow(parent) {
  setObjectName("Form1");
  setWindowTitle(QStringLiteral("VUDevuvero"));
  setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
  // 15480 x 11000 twips at 15 twips per pixel.
  setFixedSize(15480 / 15, 11000 / 15);
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setText(QStringLiteral("手工版 应用程序版本：") + QString::fromUtf8(AppVersion) + QStringLiteral(" 数据库版本：") +
                  QString::fromUtf8(AppVersion));
  statusBar()->addWidget(Label1);
}

}  // namespace shell
