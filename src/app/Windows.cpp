/*
 * Registers a factory for each window that one subsystem opens from another: task windows by
 * toolbar number 1 to 6, one panel by name, and two dialogs by name. Task-window factories return
 * a new widget owned by the given parent, while each dialog factory builds its window on the stack
 * and runs it modally. main calls this after creating the QApplication and before handing control
 * to shell::Main.
 */
#include "app/Windows.h"

#include "analysis/windows/analyze1.h"
#include "meeting/windows/Form3.h"
#include "meeting/windows/Form7.h"
#include "meeting/windows/SubmissionChips.h"
#include "orders/windows/Form14.h"
#include "reports/windows/BBSB.h"
#include "scoring/windows/Form4.h"
#include "scoring/windows/ViewOrder.h"
#include "setup/windows/sysini0_主界面.h"
#include "ui/Widgets.h"
#include "ui/WindowRegistry.h"

namespace app {

void registerWindows() {
  ui::registerTaskWindow(1, [](QWidget* parent) { return new orders::Form14(parent); });
  ui::registerTaskWindow(2, [](QWidget* parent) { return new meeting::Form7(parent); });
  ui::registerTaskWindow(3, [](QWidget* parent) { return new meeting::Form3(parent); });
  ui::registerTaskWindow(4, [](QWidget* parent) { return new reports::BBSB(parent); });
  ui::registerTaskWindow(5, [](QWidget* parent) { return new scoring::Form4(parent); });
  ui::registerTaskWindow(6, [](QWidget* parent) { return new analysis::analyze1(parent); });
  ui::registerPanel(QStringLiteral("SubmissionStrip"), meeting::submissionChips);
  // The dialog lives only inside this lambda: exec blocks until it closes, and the window is
  // destroyed on return.
  ui::registerDialog(QStringLiteral("sysini0_主界面"), [](QWidget* parent) {
    setup::sysini0_主界面 window(parent);
    window.exec();
  });
  // ViewOrder is made modal and centred before exec runs it.
  ui::registerDialog(QStringLiteral("ViewOrder"), [](QWidget* parent) {
    scoring::ViewOrder window(parent);
    window.setModal(true);
    ui::CenterAndShow(&window);
    window.exec();
  });
}

}  // namespace app
