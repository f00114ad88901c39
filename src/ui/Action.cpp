#include "ui/Action.h"

#include "core/Refusal.h"
#include "db/Connection.h"
#include "ui/BusyCursor.h"
#include "ui/Text.h"

namespace ui {

bool runAction(QWidget* parent, const QString& failureText, const std::function<void()>& action, Icon refusalIcon,
               const QString& doneText) {
  try {
    BusyCursor busy;
    // A server that chose the action's transaction as a deadlock victim rolled it back: the
    // whole action runs once more before the failure is shown.
    db::retryOnDeadlock(action);
  } catch (const core::Refusal& e) {
    prompter().message(parent, text(e.what()), refusalIcon);
    return false;
  } catch (const std::exception& e) {
    prompter().message(parent, failureText + text(e.what()), Icon::Exclamation);
    return false;
  }
  if (!doneText.isEmpty()) prompter().message(parent, doneText, Icon::Information);
  return true;
}

}  // namespace ui
