#pragma once
// The scripted prompter, also keeping the folder each file dialog opened in.
#include <vector>

#include "ui/Prompter.h"

namespace shell_tests {

struct FolderRecordingPrompter : ui::ScriptedPrompter {
  std::vector<QString> folders;

  QString openFile(QWidget* parent, const QString& folder, const QString& filter) override {
    folders.push_back(folder);
    return ScriptedPrompter::openFile(parent, folder, filter);
  }
  QString saveFile(QWidget* parent, const QString& folder, const QString& proposedName) override {
    folders.push_back(folder);
    return ScriptedPrompter::saveFile(parent, folder, proposedName);
  }
};

}  // namespace shell_tests
