#pragma once
// Windows of the other subsystems that the shell opens: the task windows of the toolbar and the
// modal windows reached from the home page. The executable registers them at startup, so the
// shell does not depend on every subsystem.
#include <QString>
#include <functional>

class QWidget;

namespace ui {

using TaskWindowFactory = std::function<QWidget*(QWidget* parent)>;
using DialogOpener = std::function<void(QWidget* parent)>;

// Task windows of the toolbar entries 1 to 6 (0 is the home page).
void registerTaskWindow(int index, TaskWindowFactory factory);
// A new task window for the entry, or nullptr when none is registered.
QWidget* createTaskWindow(int index, QWidget* parent);

// Modal windows by name, for example "sysini0_主界面" (system initialization).
void registerDialog(const QString& name, DialogOpener open);
// Opens the named window modally; false when none is registered.
bool openDialog(const QString& name, QWidget* parent);

// Pieces that windows of several subsystems show, by name, for example "SubmissionStrip" (who
// has handed in what this year); nullptr when none is registered.
using PanelFactory = std::function<QWidget*(QWidget* parent)>;
void registerPanel(const QString& name, PanelFactory factory);
QWidget* createPanel(const QString& name, QWidget* parent);

}  // namespace ui
