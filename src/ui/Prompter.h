#pragma once
// Every message box, question and file dialog of the windows goes through a Prompter, so that
// tests answer them from a script.
#include <QString>
#include <deque>
#include <vector>

class QWidget;

namespace ui {

enum class Icon { None, Information, Exclamation, Critical };

class Prompter {
 public:
  virtual ~Prompter() = default;
  // A modal message box; the title is "zorada" unless a window names another.
  virtual void message(QWidget* parent, const QString& text, Icon icon = Icon::Information,
                       const QString& title = QStringLiteral("zorada")) = 0;
  // A Yes/No question; true for Yes.
  virtual bool question(QWidget* parent, const QString& text, const QString& title = QStringLiteral("zorada")) = 0;
  // File dialogs; an empty result means cancelled.
  virtual QString openFile(QWidget* parent, const QString& folder, const QString& filter = {}) = 0;
  virtual QString saveFile(QWidget* parent, const QString& folder, const QString& proposedName) = 0;
};

class QtPrompter : public Prompter {
 public:
  void message(QWidget* parent, const QString& text, Icon icon, const QString& title) override;
  bool question(QWidget* parent, const QString& text, const QString& title) override;
  QString openFile(QWidget* parent, const QString& folder, const QString& filter) override;
  QString saveFile(QWidget* parent, const QString& folder, const QString& proposedName) override;
};

// Records what was shown and answers from queues; an unanswered question says No and an
// unanswered dialog is cancelled.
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

  void message(QWidget* parent, const QString& text, Icon icon, const QString& title) override;
  bool question(QWidget* parent, const QString& text, const QString& title) override;
  QString openFile(QWidget* parent, const QString& folder, const QString& filter) override;
  QString saveFile(QWidget* parent, const QString& folder, const QString& proposedName) override;

  QString lastText() const { return shown.empty() ? QString() : shown.back().text; }
};

// The prompter the windows use; a QtPrompter unless one is set.
Prompter& prompter();
void setPrompter(Prompter* prompter);

}  // namespace ui
