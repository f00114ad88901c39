#include <QApplication>

#include "shell/windows/Main.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  return shell::Main(app);
}
