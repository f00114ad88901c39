/*
 * Opens a local file or a web address with the desktop's handler, tells the teacher through the
 * prompter when it cannot, and returns whether it opened.
 */
#include "ui/Open.h"

#include <QDesktopServices>
#include <QUrl>

#include "ui/Prompter.h"
#include "ui/Text.h"

namespace ui {

bool openLocal(QWidget* parent, const std::filesystem::path& path) {
  std::error_code error;
  // A missing path, or one whose check fails with an error, is reported as not found.
  if (!std::filesystem::exists(path, error)) {
    prompter().message(parent, QStringLiteral("找不到“%1”，无法打开。").arg(text(path)), Icon::Information);
    return false;
  }
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(text(path)))) {
    prompter().message(parent, QStringLiteral("没有可以打开“%1”的程序。").arg(text(path)), Icon::Information);
    return false;
  }
  return true;
}

bool openAddress(QWidget* parent, const std::string& address) {
  if (!QDesktopServices::openUrl(QUrl::fromUserInput(text(address)))) {
    prompter().message(parent, QStringLiteral("无法打开网址“%1”。").arg(text(address)), Icon::Information);
    return false;
  }
  return true;
}

}  // namespace ui
