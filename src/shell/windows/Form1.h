#pragma once
// The main window: picture toolbar, one task window at a time, status line.
#include <QMainWindow>

class QLabel;

namespace shell {

class Form1 : public QMainWindow {
  Q_OBJECT
 public:
  explicit Form1(QWidget* parent = nullptr);

  QLabel* Label1;  // the status line
};

}  // namespace shell
