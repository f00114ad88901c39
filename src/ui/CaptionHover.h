#pragma once
// The hover look of option buttons and push buttons of the task windows: the caption turns red
// with the hand cursor while the mouse is over the button, and black again once the mouse leaves
// it, moves onto another such button or moves over a watched background.
#include <QColor>

class QAbstractButton;
class QWidget;

namespace ui {

void hoverCaption(QAbstractButton* button);
// The mouse moving over this widget outside its buttons turns every hover caption in it black.
void watchBackground(QWidget* background);

// A caption's colour as the hover look sets it (the button's text and window text).
void setCaptionColour(QAbstractButton* button, const QColor& colour);

}  // namespace ui
