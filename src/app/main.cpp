#include "shell/startup/Main.h"

#include <QApplication>

#include "meeting/windows/Form3.h"
#include "meeting/windows/Form7.h"
#include "setup/windows/sysini0_主界面.h"
#include "ui/WindowRegistry.h"

namespace {

// The windows of the other subsystems that the shell opens.
void registerWindows() {
  ui::registerDialog(QStringLiteral("sysini0_主界面"), [](QWidget* parent) {
    setup::sysini0_主界面 window(parent);
    window.exec();
  });
  ui::registerTaskWindow(2, [](QWidget* parent) { return new meeting::Form7(parent); });
  ui::registerTaskWindow(3, [](QWidget* parent) { return new meeting::Form3(parent); });
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  registerWindows();
  return shell::Main(app);
}
