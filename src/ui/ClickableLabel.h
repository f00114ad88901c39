#pragma once
// A label (a picture or a text) with the hand cursor that reports the mouse entering and leaving
// it, and a left click on mouse-up over it.
#include <QLabel>

namespace ui {

class ClickableLabel : public QLabel {
  Q_OBJECT
 public:
  explicit ClickableLabel(QWidget* parent = nullptr);
  explicit ClickableLabel(const QString& text, QWidget* parent = nullptr);

  // Shows the picture at its own size (a missing picture keeps the size the label has).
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

}  // namespace ui
