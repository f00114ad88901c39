/*
 * Gives marked buttons a caption that turns red under the mouse, through one shared event filter.
 * The marks are dynamic properties, so the filter recognises buttons and backgrounds at event
 * time. Entering a marked button first blackens every marked button in its window, so only the
 * entered one stays red; leaving it or moving over a watched background turns the captions black
 * again.
 */
#include "ui/CaptionHover.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include "ui/Pictures.h"

namespace ui {

namespace {

// Marks the buttons that take the hover look, so a window finds them without a list to keep.
constexpr const char* kHoverProperty = "zoradaHoverCaption";
// This property marks the backgrounds whose mouse moves reset the captions.
constexpr const char* kBackgroundProperty = "zoradaHoverBackground";

void allBlack(QWidget* within) {
  // findChildren searches all descendants, not only direct children.
  for (auto* b : within->findChildren<QAbstractButton*>())
    if (b->property(kHoverProperty).toBool()) setCaptionColour(b, Qt::black);
}

// One filter serves every button and background; it keeps no state of its own.
class HoverFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    // Watched objects that are not widgets pass through untouched.
    if (!widget) return false;
    if (event->type() == QEvent::Enter && widget->property(kHoverProperty).toBool()) {
      allBlack(widget->window());
      // The cast relies on hoverCaption setting the hover property on buttons.
      setCaptionColour(static_cast<QAbstractButton*>(widget), Qt::red);
    } else if (event->type() == QEvent::Leave && widget->property(kHoverProperty).toBool()) {
      setCaptionColour(static_cast<QAbstractButton*>(widget), Qt::black);
    } else if (event->type() == QEvent::MouseMove && widget->property(kBackgroundProperty).toBool()) {
      // The mouse moving over the background blackens every marked button inside it, which also
      // covers a Leave event that was missed.
      allBlack(widget);
    }
    // Returning false lets every event go on to its widget.
    return false;
  }
};

HoverFilter* filter() {
  // The QPointer becomes null if the filter is destroyed, so the next call creates a new one
  // parented to the application object.
  static QPointer<HoverFilter> instance;
  if (!instance) instance = new HoverFilter(QCoreApplication::instance());
  return instance;
}

}  // namespace

void setCaptionColour(QAbstractButton* button, const QColor& colour) {
  QPalette p = button->palette();
  p.setColor(QPalette::ButtonText, colour);
  // Both roles are set, covering whichever one the style uses to draw the caption.
  p.setColor(QPalette::WindowText, colour);
  button->setPalette(p);
}

void hoverCaption(QAbstractButton* button) {
  button->setProperty(kHoverProperty, true);
  button->setCursor(handCursor());
  button->installEventFilter(filter());
  setCaptionColour(button, Qt::black);
}

void watchBackground(QWidget* background) {
  background->setProperty(kBackgroundProperty, true);
  // Mouse tracking makes MouseMove arrive without a button held down.
  background->setMouseTracking(true);
  background->installEventFilter(filter());
}

}  // namespace ui
