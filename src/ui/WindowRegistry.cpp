/*
 * Keeps three key-to-function maps, each a function-local static, so each exists before the first
 * registration. Registering again under a key replaces the earlier entry. A lookup of an
 * unregistered key returns nullptr or false without calling anything.
 */
#include "ui/WindowRegistry.h"

#include <map>

namespace ui {

namespace {
std::map<int, TaskWindowFactory>& taskWindows() {
  static std::map<int, TaskWindowFactory> m;
  return m;
}
std::map<QString, DialogOpener>& dialogs() {
  static std::map<QString, DialogOpener> m;
  return m;
}
std::map<QString, PanelFactory>& panels() {
  static std::map<QString, PanelFactory> m;
  return m;
}
}  // namespace

void registerTaskWindow(int index, TaskWindowFactory factory) { taskWindows()[index] = std::move(factory); }

QWidget* createTaskWindow(int index, QWidget* parent) {
  auto it = taskWindows().find(index);
  return it == taskWindows().end() ? nullptr : it->second(parent);
}

void registerDialog(const QString& name, DialogOpener open) { dialogs()[name] = std::move(open); }

bool openDialog(const QString& name, QWidget* parent) {
  auto it = dialogs().find(name);
  if (it == dialogs().end()) return false;
  // True only means an opener was found and called.
  it->second(parent);
  return true;
}

void registerPanel(const QString& name, PanelFactory factory) { panels()[name] = std::move(factory); }

QWidget* createPanel(const QString& name, QWidget* parent) {
  auto it = panels().find(name);
  return it == panels().end() ? nullptr : it->second(parent);
}

}  // namespace ui
