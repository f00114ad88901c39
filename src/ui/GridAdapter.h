#pragma once
// Binds a QTableWidget to a core::TextGrid: the table shows the grid's texts and look, and the
// teacher's edits go straight back into the grid. The computations work on the grid; the window
// only calls refresh() after they change it.
//
// Fixed rows and columns of the grid are rows and columns of the table with a header look (grey
// background, never editable); the table's own headers are hidden. Views of the same model lie over
// the top rows, the left columns and their corner and follow the table's scrolling, so that the
// fixed rows and columns stay in view; a click on them acts as a click on the table's cell. Sizes in
// the grid are twips, shown at 15 twips per pixel.
#include <QObject>
#include <QPointer>
#include <functional>

#include "core/TextGrid.h"

class QTableView;
class QTableWidget;
class QTableWidgetItem;
class QWidget;

namespace ui {

class GridAdapter : public QObject {
  Q_OBJECT
 public:
  // The adapter lives as long as the table (it is the table's child).
  explicit GridAdapter(QTableWidget* table);

  // Shows the grid; the adapter keeps the pointer, so the grid must outlive the binding.
  void bind(core::TextGrid* grid);
  core::TextGrid* grid() const { return grid_; }
  QTableWidget* table() const { return table_; }

  // Shows the grid again after the program changed it: sizes, texts, look, spans.
  void refresh();
  // Shows one cell again (text and look).
  void refreshCell(int row, int column);

  // Ends an edit in progress, keeping what was typed (before a button acts on the grid).
  void commitEdit();

  int currentRow() const;
  int currentColumn() const;
  void setCurrentCell(int row, int column);

  // Asked before an editable cell opens for editing; false cancels the edit.
  std::function<bool(int row, int column)> beforeEdit;

  // The views over the fixed rows, the fixed columns and their corner (hidden when the grid has
  // none of them).
  QTableView* fixedRowsView() const { return frozen_[kTop]; }
  QTableView* fixedColumnsView() const { return frozen_[kLeft]; }

  // Twips to pixels (15 twips a pixel), for widths and heights.
  static int twipsToPixels(int twips) { return twips / 15; }

 signals:
  // The teacher changed a cell's text; the grid already holds the new text.
  void cellEdited(int row, int column);
  void cellClicked(int row, int column);
  void currentCellChanged(int row, int column, int previousRow, int previousColumn);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class GridAdapterDelegate;
  bool isFixed(int row, int column) const;
  void showCell(int row, int column);
  void onItemChanged(QTableWidgetItem* item);
  // The views over the fixed part: sizes, spans and places as the table's, scrolled as it is.
  QTableView* makeFrozen(const char* name);
  void syncFrozen();
  void placeFrozen();
  void followScrolling();
  // Scrolls the table so that its current cell is not under the fixed part.
  void uncoverCurrent();
  int fixedHeight() const;
  int fixedWidth() const;
  void clickFrozen(const QModelIndex& index);

  enum { kTop, kLeft, kCorner, kFrozenCount };
  QTableView* frozen_[kFrozenCount] = {};

  QTableWidget* table_;
  core::TextGrid* grid_ = nullptr;
  bool updating_ = false;
  bool pressedOnCurrent_ = false;  // the mouse went down on the cell that was already current
  QPointer<QWidget> editor_;
};

}  // namespace ui
