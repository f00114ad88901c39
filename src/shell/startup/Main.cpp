/*
 * Starts the console: it prepares the application and refuses to run beside another copy for the
 * same user; a second copy only asks the first to come forward and exits. It then prepares the
 * program folders and state and shows the login window. A failed data-folder preparation is shown
 * but does not stop startup. After login the main window replaces the login window, and the event
 * loop ends when the last window closes or the login window asks to quit.
 */
#include "shell/startup/Main.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <cstdlib>

#include "shell/startup/SingleInstance.h"
#include "shell/startup/UserDataFolder.h"
#include "shell/windows/Form1.h"
#include "shell/windows/login.h"
#include "state/ProgramState.h"
#include "ui/Application.h"
#include "ui/Prompter.h"
#include "ui/Text.h"
#include "ui/Widgets.h"

namespace shell {

namespace {

// Brings this copy forward: the main window after login, the login window before.
void bringForward() {
  // Only the first visible top-level window in Qt's list is restored, raised and alerted for one
  // second.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible()) continue;
    if (w->isMinimized()) w->showNormal();
    w->raise();
    w->activateWindow();
    QApplication::alert(w, 1000);
    break;
  }
}

}  // namespace

int Main(QApplication& app) {
  ui::prepareApplication(app);
  // The menu entry of the installed program, whose icon the desktop shows for its windows.
  QGuiApplication::setDesktopFileName(QStringLiteral("zorada"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("zorada")));
  SingleInstance instance(SingleInstance::defaultName());
  if (instance.askRunningCopy()) {
    ui::prompter().message(nullptr, QStringLiteral("手工版zorada已经启动"), ui::Icon::Information);
    return 0;
  }
  // Listening starts only after the check, so this copy never answers itself.
  instance.listen(bringForward);

  std::filesystem::path home = QDir::homePath().toStdString();
  try {
    startProgram(state::program(), QCoreApplication::applicationDirPath().toStdString(), home,
                 state::userDataFolder(std::getenv("XDG_DATA_HOME"), home));
  } catch (const std::exception& e) {
    ui::prompter().message(nullptr, QStringLiteral("数据文件夹准备失败: ") + ui::text(e.what()), ui::Icon::Exclamation);
  }

  // The login window has no parent; it is deleted later, once login succeeds.
  auto* window = new login;
  Form1* main = nullptr;
  QObject::connect(window, &login::quitRequested, &app, [&app] { app.exit(0); });
  // main is captured by reference from this frame, which lives until app.exec() returns; Form1
  // deletes itself when closed.
  QObject::connect(window, &login::loggedIn, &app, [&] {
    main = new Form1;
    main->setAttribute(Qt::WA_DeleteOnClose);
    ui::CenterAndShow(main);
    window->hide();
    window->deleteLater();
  });
  // Once the login window is gone, closing the main window closes the last window and ends the
  // event loop.
  app.setQuitOnLastWindowClosed(true);
  ui::CenterAndShow(window);
  return app.exec();
}

}  // namespace shell
