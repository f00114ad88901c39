/*
 * Creates each control as a child of the given parent, names it unless the name is empty, and sets
 * its geometry through placed. hoverButton builds on button, optionButton on hoverButton, and
 * heading on label. fixedDialog and CenterAndShow prepare top-level windows. fixedDialog gives a
 * dialog a fixed size and title bar, and keeps it out of a scaled task view through
 * keepOutOfTaskZoom.
 */
#include "ui/Widgets.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "ui/CaptionHover.h"
#include "ui/ClickableLabel.h"
#include "ui/Fonts.h"
#include "ui/HoverLink.h"
#include "ui/Pictures.h"
#include "ui/TaskZoom.h"

namespace ui {

namespace {

template <typename Widget>
Widget* placed(Widget* widget, const QString& name, const QRect& geometry) {
  if (!name.isEmpty()) widget->setObjectName(name);
  widget->setGeometry(geometry);
  return widget;
}

}  // namespace

QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& geometry) {
  return placed(new QLabel(text, parent), name, geometry);
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text, const QRect& geometry) {
  auto* b = placed(new QPushButton(text, parent), name, geometry);
  // Without this, a focused QPushButton in a dialog becomes the default button, and Enter would
  // press it.
  b->setAutoDefault(false);
  return b;
}

HoverLink* link(QWidget* parent, const QString& name, const QString& text, const QRect& geometry,
                bool underlineOnHover) {
  return placed(new HoverLink(text, parent, underlineOnHover), name, geometry);
}

HoverLink* link(QWidget* parent, const QString& name, const QString& text, const QPoint& at) {
  auto* l = new HoverLink(text, parent);
  if (!name.isEmpty()) l->setObjectName(name);
  l->move(at);
  // adjustSize after the text is set makes the link as wide as its text; move leaves the size
  // untouched.
  l->adjustSize();
  return l;
}

ClickableLabel* image(QWidget* parent, const QString& name, const QRect& geometry, const QString& pictureName) {
  auto* i = placed(new ClickableLabel(parent), name, geometry);
  i->setPicture(picture(pictureName));
  return i;
}

void CenterAndShow(QWidget* window) {
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  QRect area = screen->geometry();
  int x = area.x() + (area.width() - window->frameGeometry().width()) / 2;
  // 500 / 15 is integer division, giving 33. For example, a 768-high screen and a 400-high frame
  // give (768 - 400 - 33) / 2 = 167.
  int y = area.y() + (area.height() - window->frameGeometry().height() - 500 / 15) / 2;
  // std::max keeps the top edge on screen when the frame is taller than the screen.
  window->move(x, std::max(area.y(), y));
  window->show();
}

void fixedDialog(QDialog* dialog, const QString& name, const QString& title, int width, int height) {
  dialog->setObjectName(name);
  dialog->setWindowTitle(title);
  // Never drawn into the view that scales an enlarged task window (see TaskZoom): a real window.
  dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint |
                         Qt::BypassGraphicsProxyWidget);
  dialog->setFixedSize(width, height);
  // This comes last so that, when keepOutOfTaskZoom reparents the dialog, the flags it reads and
  // keeps are the dialog flags set above.
  keepOutOfTaskZoom(dialog);
}

namespace {

// The caption's colour is the hover look's (see CaptionHover), not the style sheet's.
const char* const kButtonLook =
    "QPushButton { border: 1px solid #7f9fc6; border-radius: 4px;"
    " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f6f9fd, stop:1 #d2e0f0); }";
const char* const kCheckedLook =
    "QPushButton:checked { border-color: #1f4f8a; font-weight: bold;"
    " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #bcd6f2, stop:1 #8fb4e0); }";

}  // namespace

QPushButton* hoverButton(QWidget* parent, const QString& name, const QString& text, const QRect& geometry) {
  QPushButton* b = button(parent, name, text, geometry);
  b->setStyleSheet(QString::fromUtf8(kButtonLook));
  hoverCaption(b);
  return b;
}

QPushButton* optionButton(QWidget* parent, const QString& name, const QString& text, const QRect& geometry) {
  QPushButton* b = hoverButton(parent, name, text, geometry);
  b->setCheckable(true);
  // This sheet replaces the one hoverButton set, so the base look is repeated before the checked
  // rule.
  b->setStyleSheet(QString::fromUtf8(kButtonLook) + QString::fromUtf8(kCheckedLook));
  return b;
}

QLabel* heading(QWidget* parent, const QString& name, const QString& text, const QRect& geometry) {
  QLabel* l = label(parent, name, text, geometry);
  l->setAlignment(Qt::AlignCenter);
  setHeadingLook(l, 16);
  return l;
}

QLabel* panelTitle(QWidget* parent, const QString& text) {
  auto* title = new QLabel(text, parent);
  title->setFont(boldFont(title->font(), 4));
  return title;
}

}  // namespace ui
