#pragma once
// A picture that reports the mouse entering, leaving and clicking it (on mouse-up).
#include <QLabel>

namespace shell {

class ClickableImage : public QLabel {
  Q_OBJECT
 public:
  explicit ClickableImage(QWidget* parent = nullptr);
  // Shows the picture at its own size (a missing picture leaves the given size).
  void setPicture(const QPixmap& picture);

 signals:
  void entered();
  void left();
  void clicked();

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace shell
