#pragma once
// A text link: red with the hand cursor while the mouse is over it, black again when the mouse
// leaves; acts on mouse-up.
#include <QLabel>

namespace ui {

class HoverLink : public QLabel {
  Q_OBJECT
 public:
  explicit HoverLink(const QString& text, QWidget* parent = nullptr, bool underlineOnHover = false);

 signals:
  void clicked();

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void setHover(bool on);
  bool underline_;
};

}  // namespace ui
