#include "shell/startup/Main.h"

#include <QApplication>

#include "app/Windows.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app::registerWindows();
  return shell::Main(app);
}
