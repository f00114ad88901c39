/*
 * Keeps one copy per user through a named local socket. askRunningCopy tries to connect and, when
 * it succeeds, sends a request to come forward. listen takes the name for this copy and runs the
 * callback for each connection. Main calls askRunningCopy before listen.
 */
#include "shell/startup/SingleInstance.h"

#include <QLocalSocket>

namespace shell {

SingleInstance::SingleInstance(QString name) : name_(std::move(name)) {}

QString SingleInstance::defaultName() {
  // The user name from the environment makes the name per user; without USER the word user is
  // used, so such copies share one name.
  return QStringLiteral("zorada-console-") + qEnvironmentVariable("USER", QStringLiteral("user"));
}

bool SingleInstance::askRunningCopy() {
  QLocalSocket socket;
  socket.connectToServer(name_);
  // It waits at most half a second, and no answer counts as no running copy.
  if (!socket.waitForConnected(500)) return false;
  socket.write("raise");
  socket.waitForBytesWritten(500);
  return true;
}

bool SingleInstance::listen(std::function<void()> onComeForward) {
  // A socket left behind by a copy that crashed would keep every later copy from starting.
  QLocalServer::removeServer(name_);
  if (!server_.listen(name_)) return false;
  QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this, onComeForward] {
    // The bytes sent are never read, so any connection counts as a request; each peer deletes
    // itself on disconnect.
    while (QLocalSocket* peer = server_.nextPendingConnection()) {
      QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
      if (onComeForward) onComeForward();
    }
  });
  return true;
}

}  // namespace shell
