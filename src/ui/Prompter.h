#pragma once
// Every message box, question and file dialog of the windows goes through a Prompter, so that
// tests answer them from a script (the scripted prompter of the test support).
#include <QString>
#include <QStringList>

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
  // An open dialog with further folders one click away in its side list (the program folder's
  // Data/ with the shipped contests beside the backup folder); without a dialog of its own it is
  // the plain open dialog.
  virtual QString openFileWithPlaces(QWidget* parent, const QString& folder, const QStringList& /*places*/) {
    return openFile(parent, folder);
  }
  virtual QString saveFile(QWidget* parent, const QString& folder, const QString& proposedName) = 0;
  // A path typed by the teacher, for a file no local dialog can show (one on the database
  // server's own disk); the box starts with `initial`. Empty when cancelled.
  virtual QString askPath(QWidget* parent, const QString& caption, const QString& initial) = 0;
  // A save dialog offering only the files of a filter given as description|pattern pairs
  // ("XLSX|*.xlsx"); without a dialog of its own it is the plain save dialog.
  virtual QString saveFileAs(QWidget* parent, const QString& folder, const QString& proposedName,
                             const QString& /*filter*/) {
    return saveFile(parent, folder, proposedName);
  }
};

// Message boxes and Qt's file dialogs. A message box is at least kMinimumWidth pixels wide, so
// that its title stays whole however short the text is.
class QtPrompter : public Prompter {
 public:
  static constexpr int kMinimumWidth = 260;

  void message(QWidget* parent, const QString& text, Icon icon, const QString& title) override;
  bool question(QWidget* parent, const QString& text, const QString& title) override;
  QString openFile(QWidget* parent, const QString& folder, const QString& filter) override;
  QString openFileWithPlaces(QWidget* parent, const QString& folder, const QStringList& places) override;
  QString saveFile(QWidget* parent, const QString& folder, const QString& proposedName) override;
  QString askPath(QWidget* parent, const QString& caption, const QString& initial) override;
  QString saveFileAs(QWidget* parent, const QString& folder, const QString& proposedName,
                     const QString& filter) override;
};

// The prompter the windows use; a QtPrompter unless one is set.
Prompter& prompter();
void setPrompter(Prompter* prompter);

}  // namespace ui
