#include "shell/windows/Main.h"

#include <QApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QScreen>

#include "shell/ProgramState.h"
#include "shell/windows/Form1.h"
#include "shell/windows/login.h"
#include "ui/Pictures.h"
#include "ui/Prompter.h"

namespace shell {

namespace {

QString instanceName() { return QStringLiteral("zorada-console-") + qEnvironmentVariable("USER", "user"); }

// True when another copy answered; it then brings its window forward.
bool otherCopyRunning() {
  QLocalSocket socket;
  socket.connectToServer(instanceName());
  if (!socket.waitForConnected(500)) return false;
  socket.write("raise");
  socket.waitForBytesWritten(500);
  return true;
}

// The top-level window titled "zorada"-like: the main window, else the login window.
void bringForward() {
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
  int y = area.y() + (area.height() - window->frameGeometry().height() - 500 / 15) / 2;
  window->move(x, std::max(area.y(), y));
  window->show();
}

int Main(QApplication& app) {
  if (otherCopyRunning()) {
    ui::prompter().message(nullptr, QStringLiteral("手工版zorada已经启动"), ui::Icon::Information);
    return 0;
  }
  QLocalServer::removeServer(instanceName());
  QLocalServer server;
  server.listen(instanceName());
  QObject::connect(&server, &QLocalServer::newConnection, [&server] {
    while (QLocalSocket* peer = server.nextPendingConnection()) {
      QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
      bringForward();
    }
  });

  ui::setProgramFolder(QCoreApplication::applicationDirPath());
  state().start(QCoreApplication::applicationDirPath().toStdString(), QDir::homePath().toStdString());

  auto* window = new login;
  Form1* main = nullptr;
  QObject::connect(window, &login::quitRequested, &app, [&app] { app.exit(0); });
  QObject::connect(window, &login::loggedIn, &app, [&] {
    main = new Form1;
    main->setAttribute(Qt::WA_DeleteOnClose);
    CenterAndShow(main);
    window->hide();
    window->deleteLater();
  });
  app.setQuitOnLastWindowClosed(true);
  CenterAndShow(window);
  return app.exec();
}

}  // namespace shell
