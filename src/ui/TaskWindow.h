#pragma once
// The task windows of the main window: their common size and the picture under their controls.
#include <QObject>
#include <QPixmap>
#include <QString>

class QWidget;

namespace ui {

// The main window's task area at its smallest, the size every task window is laid out for: the
// main window then fits a projector of 1024 × 768 with its title bar.
inline constexpr int kTaskAreaWidth = 1024;
inline constexpr int kTaskAreaHeight = 625;

// Sets up a task window: its object name, title, no frame of its own, the task area's size and
// the picture of Img/ as its background.
void taskWindow(QWidget* window, const QString& name, const QString& title,
                const QString& picture = QStringLiteral("zj.jpg"));

// A picture of Img/ drawn under its window's controls at whatever size the main window gives the
// window; a light blue when the picture is missing. It is painted, not put into the window's
// palette, so that the controls keep their own look (a palette brush would also fill tabs and
// buttons that take the window's colour).
class TaskBackground : public QObject {
 public:
  TaskBackground(QWidget* window, const QString& picture);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  QPixmap picture_;
};

}  // namespace ui
