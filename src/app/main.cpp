#include "shell/startup/Main.h"

#include <QApplication>

#include "analysis/windows/analyze1.h"
#include "reports/windows/BBSB.h"
#include "setup/windows/sysini0_主界面.h"
#include "ui/WindowRegistry.h"

namespace {

// The windows of the other subsystems that the shell opens.
void registerWindows() {
  ui::registerDialog(QStringLiteral("sysini0_主界面"), [](QWidget* parent) {
    setup::sysini0_主界面 window(parent);
    window.exec();
  });
  ui::registerTaskWindow(4, [](QWidget* parent) { return new reports::BBSB(parent); });
  ui::registerTaskWindow(6, [](QWidget* parent) { return new analysis::analyze1(parent); });
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  registerWindows();
  return shell::Main(app);
}
