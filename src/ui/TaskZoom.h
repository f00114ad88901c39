#pragma once
// A task window grows with an enlarged main window: when the task area is clearly larger than the
// task windows' design size, the window is shown at its design size in a view that scales it to
// fill the area (grids, charts, pictures and type alike, as a projector wants), keeping everything
// typed; at the design size it is simply a child of the area.
class QDialog;
class QGraphicsProxyWidget;
class QGraphicsScene;
class QGraphicsView;
class QWidget;

namespace ui {

// The parent a dialog of `parent` is given: the main window when `parent` is shown scaled in its
// view (a dialog drawn into the view would lose its title), else `parent` itself.
QWidget* dialogParent(QWidget* parent);
// A dialog made with a parent shown scaled is taken out of the view again and becomes a window of
// the main window (with its title, centred and modal over it). Every dialog's constructor calls it
// (ui::fixedDialog does).
void keepOutOfTaskZoom(QDialog* dialog);

class TaskZoom {
 public:
  // A larger area than this factor of the design size scales the task window.
  static constexpr double kThreshold = 1.08;

  explicit TaskZoom(QWidget* area);

  // Shows the window in the area, scaled or not, after it opens and whenever the area's size changes.
  void place(QWidget* window);
  // Takes the window out of the view before it is closed; it is a hidden child of the area after.
  void release(QWidget* window);
  // How much the shown window is scaled: 1 when it is not.
  double factor() const { return factor_; }

 private:
  void unembed();

  QWidget* area_;
  QGraphicsScene* scene_;
  QGraphicsView* view_;
  QGraphicsProxyWidget* proxy_ = nullptr;
  double factor_ = 1;
};

}  // namespace ui
