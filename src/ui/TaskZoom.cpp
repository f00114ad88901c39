/*
 * Each call to place decides whether a task window is a plain child of the area or is embedded
 * through a proxy in a scene that a view scales to fill the area. Only one window is embedded at a
 * time: proxy_ holds it. unembed detaches the widget before deleting the proxy, so the window
 * survives and goes back to the area. Dialogs whose parent is drawn in that scene are reparented
 * to the view's top-level window instead.
 */
#include "ui/TaskZoom.h"

#include <QDialog>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QWidget>
#include <algorithm>

#include "ui/TaskWindow.h"

namespace ui {

QWidget* dialogParent(QWidget* parent) {
  if (!parent) return nullptr;
  if (QGraphicsProxyWidget* proxy = parent->window()->graphicsProxyWidget())
    if (QGraphicsScene* scene = proxy->scene(); scene && !scene->views().isEmpty())
      return scene->views().first()->window();
  return parent;
}

void keepOutOfTaskZoom(QDialog* dialog) {
  QWidget* parent = dialog->parentWidget();
  if (!parent || dialogParent(parent) == parent) return;
  // Made with a parent drawn in the view, the dialog was put into the view at once.
  if (QGraphicsProxyWidget* proxy = dialog->graphicsProxyWidget()) {
    // Detaching first keeps the proxy's deletion from deleting the dialog with it.
    proxy->setWidget(nullptr);
    delete proxy;
  }
  dialog->setParent(dialogParent(parent), dialog->windowFlags() | Qt::BypassGraphicsProxyWidget);
}

TaskZoom::TaskZoom(QWidget* area) : area_(area), scene_(new QGraphicsScene(area)), view_(new QGraphicsView(area)) {
  view_->setObjectName("taskZoom");
  view_->setScene(scene_);
  view_->setFrameShape(QFrame::NoFrame);
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view_->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
  view_->setBackgroundBrush(area->palette().window());
  view_->hide();
}

void TaskZoom::unembed() {
  if (!proxy_) return;
  QWidget* window = proxy_->widget();
  proxy_->setWidget(nullptr);
  delete proxy_;
  proxy_ = nullptr;
  if (window) window->setParent(area_, Qt::Widget);
}

void TaskZoom::place(QWidget* window) {
  if (!window) return;
  const QSize design(kTaskAreaWidth, kTaskAreaHeight);
  // The smaller ratio keeps the whole design in view. For example, a 1280 × 700 area gives
  // min(1.25, 1.12) = 1.12, which is above kThreshold, so the window is scaled.
  const double factor = std::min(double(area_->width()) / design.width(), double(area_->height()) / design.height());
  if (factor < kThreshold) {
    if (proxy_ && proxy_->widget() == window) unembed();
    if (window->parentWidget() != area_ || window->isWindow()) window->setParent(area_, Qt::Widget);
    window->setGeometry(area_->rect());
    window->show();
    view_->hide();
    factor_ = 1;
    return;
  }
  if (!proxy_ || proxy_->widget() != window) {
    unembed();
    // addWidget takes a top-level widget, so the window loses its area parent before it is added
    // to the scene.
    window->setParent(nullptr);
    window->resize(design);
    proxy_ = scene_->addWidget(window);
  }
  window->resize(design);
  window->show();
  scene_->setSceneRect(proxy_->sceneBoundingRect());
  view_->setGeometry(area_->rect());
  view_->resetTransform();
  view_->scale(factor, factor);
  view_->centerOn(proxy_);
  view_->show();
  view_->raise();
  factor_ = factor;
}

void TaskZoom::release(QWidget* window) {
  if (proxy_ && proxy_->widget() == window) unembed();
  view_->hide();
  factor_ = 1;
}

}  // namespace ui
