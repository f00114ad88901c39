#pragma once
// What every window test starts from: a program folder holding Data/ with a fresh standard
// database, the program state started on it (its home folder inside the program folder), and a
// scripted prompter answering every message and dialog. Create one in a test's init() and drop it
// in cleanup(); the program state is left empty again.
#include <QObject>
#include <QUrl>
#include <filesystem>
#include <vector>

#include "support/ScriptedPrompter.h"
#include "support/TempDatabase.h"

namespace testing_support {

class WindowTest {
 public:
  enum Start { LoggedIn, BeforeLogin };
  // LoggedIn opens the shared connection on zaz and reads the contest size, as a login does.
  explicit WindowTest(Start start = LoggedIn);
  ~WindowTest();
  WindowTest(const WindowTest&) = delete;
  WindowTest& operator=(const WindowTest&) = delete;

  const std::filesystem::path& folder() const;  // the program folder
  db::Connection& connection();                 // the shared connection
  std::string scalar(const std::string& sql) { return db.scalar(sql); }

  TempDatabase db;
  ui::ScriptedPrompter prompter;
};

// Takes the desktop's "open" action for local files while it lives and records what was opened.
class OpenedFiles : public QObject {
  Q_OBJECT
 public:
  OpenedFiles();
  ~OpenedFiles() override;
  std::vector<QUrl> urls;

 public slots:
  void open(const QUrl& url);
};

}  // namespace testing_support
