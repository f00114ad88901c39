#pragma once
// Factories for the controls the windows place by hand: each takes the control's object name (the
// name tests find it by; empty for none) and its place in the parent.
#include <QPoint>
#include <QRect>
#include <QString>

class QDialog;
class QLabel;
class QPushButton;
class QWidget;

namespace ui {

class ClickableLabel;
class HoverLink;

QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& geometry);

// A push button that is never the dialog's default: Enter belongs to the text boxes.
QPushButton* button(QWidget* parent, const QString& name, const QString& text, const QRect& geometry);

// Push-style option buttons (checkable) and plain buttons of the task windows, with the hover
// look of CaptionHover.h.
QPushButton* optionButton(QWidget* parent, const QString& name, const QString& text, const QRect& geometry);
QPushButton* hoverButton(QWidget* parent, const QString& name, const QString& text, const QRect& geometry);

// The centred bold heading of a task window.
QLabel* heading(QWidget* parent, const QString& name, const QString& text, const QRect& geometry);
// The title of a panel laid out by a layout: bold, a little larger than the panel's type.
QLabel* panelTitle(QWidget* parent, const QString& text);

// A text link at a given place, or at a point and as wide as its text.
HoverLink* link(QWidget* parent, const QString& name, const QString& text, const QRect& geometry,
                bool underlineOnHover = false);
HoverLink* link(QWidget* parent, const QString& name, const QString& text, const QPoint& at);

// A clickable picture of Img/ at its own size, placed at the geometry's corner (the geometry's
// size when the picture is missing).
ClickableLabel* image(QWidget* parent, const QString& name, const QRect& geometry, const QString& picture);

// Sets up a small modal window of a fixed size with a title bar and only a close button.
void fixedDialog(QDialog* dialog, const QString& name, const QString& title, int width, int height);

// Places a window in the middle of the screen horizontally, with its top at
// (screen height - window height - 500 twips) / 2, and shows it.
void CenterAndShow(QWidget* window);

}  // namespace ui
