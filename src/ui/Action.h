#pragma once
// One teacher's action as the windows run it: under the busy cursor; a refusal (core::Refusal)
// shows its own message, any other failure (a database or file error) the action's failure text
// followed by the error's description. A completed action shows its done text, when it has one.
// An action whose transaction a server chose as deadlock victim is run once more first. True when
// the action completed.
#include <QString>
#include <functional>

#include "ui/Prompter.h"

class QWidget;

namespace ui {

bool runAction(QWidget* parent, const QString& failureText, const std::function<void()>& action,
               Icon refusalIcon = Icon::Information, const QString& doneText = {});

}  // namespace ui
