#pragma once
// The prompter of the window tests: records what was shown and answers from queues; an unanswered
// question says No and an unanswered file dialog is cancelled.
#include <deque>
#include <vector>

#include "ui/Prompter.h"

namespace ui {

class ScriptedPrompter : public Prompter {
 public:
  struct Shown {
    QString title;
    QString text;
    Icon icon;
  };
  std::vector<Shown> shown;
  std::vector<QString> questions;
  std::deque<bool> answers;
  std::deque<QString> files;
  std::vector<QString> folders;     // the folder each file dialog opened in
  std::vector<QStringList> places;  // the side list's further folders of each open dialog offering them

  void message(QWidget* parent, const QString& text, Icon icon, const QString& title) override;
  bool question(QWidget* parent, const QString& text, const QString& title) override;
  QString openFile(QWidget* parent, const QString& folder, const QString& filter) override;
  QString openFileWithPlaces(QWidget* parent, const QString& folder, const QStringList& sideFolders) override;
  QString saveFile(QWidget* parent, const QString& folder, const QString& proposedName) override;
  // Answered from `files` too; the box's starting text is recorded in `folders`.
  QString askPath(QWidget* parent, const QString& caption, const QString& initial) override;

  QString lastText() const { return shown.empty() ? QString() : shown.back().text; }
  std::vector<QString> shownTexts() const;

 private:
  QString nextFile();
};

}  // namespace ui
