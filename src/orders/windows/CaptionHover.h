#pragma once
// The hover look of the order window's option and market buttons: the caption turns red with
// the hand cursor while the mouse is over a button, and every caption is black again once the
// mouse leaves it or moves over the background.
#include <QObject>
#include <vector>

class QAbstractButton;
class QWidget;

namespace orders {

class CaptionHover : public QObject {
 public:
  explicit CaptionHover(QObject* parent) : QObject(parent) {}

  void add(QAbstractButton* button);
  // The mouse moving over this widget (outside the buttons) turns all captions black.
  void watchBackground(QWidget* widget);
  void allBlack();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::vector<QAbstractButton*> buttons_;
  std::vector<QWidget*> backgrounds_;
};

// A caption's colour as the hover look sets it.
void setCaptionColour(QAbstractButton* button, const QColor& colour);

}  // namespace orders
