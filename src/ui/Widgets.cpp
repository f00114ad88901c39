#include "ui/Widgets.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "ui/ClickableLabel.h"
#include "ui/HoverLink.h"
#include "ui/Pictures.h"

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
  int y = area.y() + (area.height() - window->frameGeometry().height() - 500 / 15) / 2;
  window->move(x, std::max(area.y(), y));
  window->show();
}

void fixedDialog(QDialog* dialog, const QString& name, const QString& title, int width, int height) {
  dialog->setObjectName(name);
  dialog->setWindowTitle(title);
  dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  dialog->setFixedSize(width, height);
}

namespace {

const char* const kButtonLook =
    "QPushButton { color: black; border: 1px solid #7f9fc6; border-radius: 4px;"
    " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f6f9fd, stop:1 #d2e0f0); }"
    "QPushButton:hover { color: red; }";
const char* const kCheckedLook =
    "QPushButton:checked { border-color: #1f4f8a; font-weight: bold;"
    " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #bcd6f2, stop:1 #8fb4e0); }";

}  // namespace

QPushButton* hoverButton(QWidget* parent, const QString& name, const QString& text, const QRect& geometry) {
  QPushButton* b = button(parent, name, text, geometry);
  b->setCursor(handCursor());
  b->setStyleSheet(QString::fromUtf8(kButtonLook));
  return b;
}

QPushButton* optionButton(QWidget* parent, const QString& name, const QString& text, const QRect& geometry) {
  QPushButton* b = hoverButton(parent, name, text, geometry);
  b->setCheckable(true);
  b->setStyleSheet(QString::fromUtf8(kButtonLook) + QString::fromUtf8(kCheckedLook));
  return b;
}

QLabel* heading(QWidget* parent, const QString& name, const QString& text, const QRect& geometry) {
  QLabel* l = label(parent, name, text, geometry);
  l->setAlignment(Qt::AlignCenter);
  QFont font = l->font();
  font.setPointSize(16);
  font.setBold(true);
  l->setFont(font);
  l->setStyleSheet(QStringLiteral("color: #1c3e6d;"));
  return l;
}

void taskWindow(QWidget* window, const QString& name, const QString& title, int width, int height) {
  window->setObjectName(name);
  window->setWindowTitle(title);
  window->setWindowFlags(Qt::Widget | Qt::FramelessWindowHint);
  window->resize(width, height);
}

}  // namespace ui
