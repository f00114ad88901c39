#pragma once
// One copy of the program per user: the running copy listens on a local socket; a second copy
// that reaches it asks it to come forward and then ends.
#include <QLocalServer>
#include <QString>
#include <functional>

namespace shell {

class SingleInstance {
 public:
  explicit SingleInstance(QString name);

  // True when another copy answered; it has been asked to bring its window forward.
  bool askRunningCopy();
  // Makes this the running copy; onComeForward runs whenever a later copy asks.
  bool listen(std::function<void()> onComeForward);

  static QString defaultName();

 private:
  QString name_;
  QLocalServer server_;
};

}  // namespace shell
