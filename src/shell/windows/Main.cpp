/*
 * Starts the program. A second copy only shows a message and exits, while the first listens for
 * later copies and brings its visible window forward. Program state is started before the login
 * window exists, and a successful login replaces that window with the main window.
 */
#include "shell/windows/Main.h"

#include <QApplication>
#include <QDir>
#include <QScreen>

#include "state/ProgramState.h"
#include "shell/windows/Form1.h"
#include "shell/windows/SingleInstance.h"
#include "shell/windows/login.h"
#include "ui/Pictures.h"
#include "ui/Prompter.h"

namespace shell {

namespace {

// Brings this copy forward: the main window after login, the login window before.
void bringForward() {
  // Only the first visible top-level window is raised; the loop stops after it.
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

void CenterAndShow(QWidget* window) {
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  QRect area = screen->geometry();
  int x = area.x() + (area.width() - window->frameGeometry().width()) / 2;
  // 500 twips at 15 per pixel is 33 px. On a 1080 px screen, a 600 px frame gets y = (1080 - 600 -
  // 33) / 2 = 223.
  int y = area.y() + (area.height() - window->frameGeometry().height() - 500 / 15) / 2;
  // A window taller than the screen would get an offset above the screen, so its top is held at
  // the screen's top edge.
  window->move(x, std::max(area.y(), y));
  window->show();
}

int Main(QApplication& app) {
  SingleInstance instance(SingleInstance::defaultName());
  if (instance.askRunningCopy()) {
    ui::prompter().message(nullptr, QStringLiteral("手工版zorada已经启动"), ui::Icon::Information);
    return 0;
  }
  instance.listen(bringForward);

  state::program().start(QCoreApplication::applicationDirPath().toStdString(), QDir::homePath().toStdString());

  auto* window = new login;
  Form1* main = nullptr;
  QObject::connect(window, &login::quitRequested, &app, [&app] { app.exit(0); });
  QObject::connect(window, &login::loggedIn, &app, [&] {
    main = new Form1;
    main->setAttribute(Qt::WA_DeleteOnClose);
    CenterAndShow(main);
    window->hide();
    // Deleted later rather than at once, because this runs inside the login window's own signal.
    window->deleteLater();
  });
  app.setQuitOnLastWindowClosed(true);
  CenterAndShow(window);
  return app.exec();
}

}  // namespace shell
