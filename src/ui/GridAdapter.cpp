/*
 * Shows a core::TextGrid in a QTableWidget and keeps the two in step: refresh copies sizes, texts,
 * looks and spans into the table, and a table edit is written back into the grid cell and reported
 * through cellEdited. Fixed rows and columns are drawn by three extra views over the same model
 * (top, left, corner), laid over the table's viewport and scrolled to match, so they stay in place
 * while the rest scrolls. updating_ silences the adapter's signals and write-back while the
 * adapter itself changes the table. isFixed and syncFrozen read grid_ without checking it, so bind
 * must come first.
 */
#include "ui/GridAdapter.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <algorithm>

#include "ui/Text.h"

namespace ui {

namespace {

// The look of fixed rows and columns when the grid gives them no colour of their own.
const QColor kFixedBackground(224, 224, 224);

QColor toColor(const core::Rgb& rgb) { return QColor(rgb.r, rgb.g, rgb.b); }

// Left and Default both fall through to left alignment, centred vertically.
Qt::Alignment toAlignment(core::Align align) {
  switch (align) {
    case core::Align::Center:
      return Qt::AlignCenter;
    case core::Align::Right:
      return Qt::AlignRight | Qt::AlignVCenter;
    case core::Align::Left:
    case core::Align::Default:
      break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

// Opens editors only where the grid allows it and remembers the open one, so that an edit in
// progress can be finished from a button.
class GridAdapterDelegate : public QStyledItemDelegate {
 public:
  // The delegate is parented to the adapter, so it is deleted with the adapter and not with the
  // table.
  GridAdapterDelegate(GridAdapter* adapter) : QStyledItemDelegate(adapter), adapter_(adapter) {
    // An editor closed by the table (Enter, another cell) is no longer the one in progress.
    connect(this, &QAbstractItemDelegate::closeEditor, adapter, [adapter](QWidget* editor) {
      // Only the remembered editor is cleared, so a late close of an older editor does not forget
      // the current one.
      if (adapter->editor_ == editor) adapter->editor_ = nullptr;
    });
  }

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // When beforeEdit refuses, no editor is created for that cell; an unset beforeEdit allows
    // every editable cell.
    if (adapter_->beforeEdit && !adapter_->beforeEdit(index.row(), index.column())) return nullptr;
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // The editor is remembered so that commitEdit can finish it.
    adapter_->editor_ = editor;
    return editor;
  }

 private:
  GridAdapter* adapter_;
};

// As a child of the table, the adapter is deleted with it.
GridAdapter::GridAdapter(QTableWidget* table) : QObject(table), table_(table) {
  table_->horizontalHeader()->hide();
  table_->verticalHeader()->hide();
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setSelectionBehavior(QAbstractItemView::SelectItems);
  // A click on the cell already selected opens its editor at once. The table's own way of doing
  // that waits out the double-click interval and then opens the editor afresh from the cell, so
  // keys typed in between were lost.
  table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
  table_->setItemDelegate(new GridAdapterDelegate(this));
  // The viewport filter records presses for the click-to-edit rule below.
  table_->viewport()->installEventFilter(this);
  connect(table_, &QTableWidget::itemChanged, this, &GridAdapter::onItemChanged);
  connect(table_, &QTableWidget::cellClicked, this, [this](int row, int column) {
    const QModelIndex index = table_->model()->index(row, column);
    // The editor opens only when the press landed on the cell that was already current
    // (eventFilter records this before the press moves the current cell), no editor is open, and
    // the cell is editable; a click that first makes a cell current only selects it.
    if (pressedOnCurrent_ && index == table_->currentIndex() && !editor_ && (index.flags() & Qt::ItemIsEditable))
      table_->edit(index);
    // The flag is reset on every click so that an old press does not carry over.
    pressedOnCurrent_ = false;
    if (!updating_) emit cellClicked(row, column);
  });
  connect(table_, &QTableWidget::currentCellChanged, this,
          [this](int row, int column, int previousRow, int previousColumn) {
            if (!updating_) emit currentCellChanged(row, column, previousRow, previousColumn);
          });

  // Scrolled by pixels, so that the views over the fixed part line up with the table at any
  // position.
  table_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  table_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  table_->installEventFilter(this);
  // The corner view is built last: placeFrozen and followScrolling test it to know that
  // construction is complete, since the range signals of the views can fire sooner.
  frozen_[kTop] = makeFrozen("fixedRows");
  frozen_[kLeft] = makeFrozen("fixedColumns");
  frozen_[kCorner] = makeFrozen("fixedCorner");
  for (QScrollBar* bar : {table_->horizontalScrollBar(), table_->verticalScrollBar()}) {
    connect(bar, &QScrollBar::valueChanged, this, &GridAdapter::followScrolling);
    // A range change (rows added, viewport resized) lays out the overlays again.
    connect(bar, &QScrollBar::rangeChanged, this, &GridAdapter::placeFrozen);
  }
  connect(table_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
    if (updating_) return;
    // A width the user drags is copied to every overlay; during refresh this is skipped, because
    // syncFrozen copies all sizes afterwards.
    for (QTableView* view : frozen_) view->setColumnWidth(column, width);
    placeFrozen();
  });
  connect(table_->verticalHeader(), &QHeaderView::sectionResized, this, [this](int row, int, int height) {
    if (updating_) return;
    for (QTableView* view : frozen_) view->setRowHeight(row, height);
    placeFrozen();
  });
  // Runs after the table's own scrolling to a new current cell.
  connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this, &GridAdapter::uncoverCurrent);
}

QTableView* GridAdapter::makeFrozen(const char* name) {
  auto* view = new QTableView(table_);
  view->setObjectName(QString::fromLatin1(name));
  // Sharing the table's model, the overlays show the same items and looks without copying them.
  view->setModel(table_->model());
  view->horizontalHeader()->hide();
  view->verticalHeader()->hide();
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  view->setFrameShape(QFrame::NoFrame);
  // The overlays take no focus, selection or editing; clicks reach the table through clickFrozen.
  view->setFocusPolicy(Qt::NoFocus);
  view->setSelectionMode(QAbstractItemView::NoSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setAutoScroll(false);
  view->hide();
  // The overlay's viewport filter passes wheel turns on to the table.
  view->viewport()->installEventFilter(this);
  // The view was scrolled before its range was known: it takes the table's place again.
  connect(view->horizontalScrollBar(), &QScrollBar::rangeChanged, this, &GridAdapter::followScrolling);
  connect(view->verticalScrollBar(), &QScrollBar::rangeChanged, this, &GridAdapter::followScrolling);
  connect(view, &QTableView::clicked, this, &GridAdapter::clickFrozen);
  return view;
}

void GridAdapter::syncFrozen() {
  const int rows = grid_->rows();
  const int columns = grid_->columns();
  // The clamp keeps a grid that declares more fixed rows or columns than it has from reaching past
  // its end.
  const int fixedRows = std::min(grid_->fixedRows, rows);
  const int fixedColumns = std::min(grid_->fixedColumns, columns);
  for (QTableView* view : frozen_) {
    view->setFont(table_->font());
    view->setWordWrap(table_->wordWrap());
    view->setShowGrid(table_->showGrid());
    view->setTextElideMode(table_->textElideMode());
    for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
      QHeaderView* from = o == Qt::Horizontal ? table_->horizontalHeader() : table_->verticalHeader();
      QHeaderView* to = o == Qt::Horizontal ? view->horizontalHeader() : view->verticalHeader();
      to->setMinimumSectionSize(from->minimumSectionSize());
      to->setDefaultSectionSize(from->defaultSectionSize());
    }
    // Spans are cleared and added again below, so a span removed from the grid does not linger.
    view->clearSpans();
  }
  // Each view needs the sizes and spans of the part it shows.
  for (int c = 0; c < columns; ++c) {
    // The top view scrolls sideways with the table and needs every column width; the left and
    // corner views need only the fixed columns.
    frozen_[kTop]->setColumnWidth(c, table_->columnWidth(c));
    if (c < fixedColumns)
      for (QTableView* view : {frozen_[kLeft], frozen_[kCorner]}) view->setColumnWidth(c, table_->columnWidth(c));
  }
  QTableView* left = frozen_[kLeft];
  for (int r = 0; r < rows; ++r) {
    // The left view scrolls vertically and needs every row height, which is set only where it
    // differs.
    if (table_->rowHeight(r) != left->rowHeight(r)) left->setRowHeight(r, table_->rowHeight(r));
    if (r < fixedRows)
      for (QTableView* view : {frozen_[kTop], frozen_[kCorner]}) view->setRowHeight(r, table_->rowHeight(r));
  }
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const core::Cell& cell = grid_->cell(r, c);
      if (cell.rowSpan <= 1 && cell.columnSpan <= 1) continue;
      // A spanning cell goes into each view whose part holds its top-left cell: with one fixed row
      // and one fixed column, a span at (0,0) goes into all three.
      if (r < fixedRows) frozen_[kTop]->setSpan(r, c, cell.rowSpan, cell.columnSpan);
      if (c < fixedColumns) left->setSpan(r, c, cell.rowSpan, cell.columnSpan);
      if (r < fixedRows && c < fixedColumns) frozen_[kCorner]->setSpan(r, c, cell.rowSpan, cell.columnSpan);
    }
  frozen_[kTop]->setVisible(fixedRows > 0);
  left->setVisible(fixedColumns > 0);
  frozen_[kCorner]->setVisible(fixedRows > 0 && fixedColumns > 0);
}

int GridAdapter::fixedHeight() const {
  int height = 0;
  if (grid_)
    for (int r = 0; r < std::min(grid_->fixedRows, table_->rowCount()); ++r) height += table_->rowHeight(r);
  return height;
}

int GridAdapter::fixedWidth() const {
  int width = 0;
  if (grid_)
    for (int c = 0; c < std::min(grid_->fixedColumns, table_->columnCount()); ++c) width += table_->columnWidth(c);
  return width;
}

void GridAdapter::placeFrozen() {
  if (!frozen_[kCorner]) return;  // still being built
  const QRect area = table_->viewport()->geometry();
  // Two fixed rows of 25 pixels give 50, but a viewport 30 pixels high limits the top overlay to
  // 30.
  const int height = std::min(fixedHeight(), area.height());
  const int width = std::min(fixedWidth(), area.width());
  // All three views sit at the viewport's top-left corner: the top one spans the full width, the
  // left one the full height, and the corner one covers their overlap.
  frozen_[kTop]->setGeometry(area.x(), area.y(), area.width(), height);
  frozen_[kLeft]->setGeometry(area.x(), area.y(), width, area.height());
  frozen_[kCorner]->setGeometry(area.x(), area.y(), width, height);
  for (QTableView* view : frozen_) view->raise();
  // Scroll positions are set again after the sizes change.
  followScrolling();
}

void GridAdapter::followScrolling() {
  if (!frozen_[kCorner]) return;
  // The top view follows the table sideways and stays at 0 vertically; the left view does the
  // reverse; the corner view stays at 0 both ways.
  frozen_[kTop]->horizontalScrollBar()->setValue(table_->horizontalScrollBar()->value());
  frozen_[kTop]->verticalScrollBar()->setValue(0);
  frozen_[kLeft]->verticalScrollBar()->setValue(table_->verticalScrollBar()->value());
  frozen_[kLeft]->horizontalScrollBar()->setValue(0);
  frozen_[kCorner]->horizontalScrollBar()->setValue(0);
  frozen_[kCorner]->verticalScrollBar()->setValue(0);
}

void GridAdapter::uncoverCurrent() {
  if (!grid_) return;
  const QModelIndex current = table_->currentIndex();
  if (!current.isValid()) return;
  if (current.row() >= grid_->fixedRows) {
    // covered is how much of the current row the fixed rows hide: with a fixed height of 50 and
    // the row at viewport y 20, the table scrolls up by 30 so the row starts just below them.
    // Fixed rows are skipped because their overlay always shows them.
    const int covered = fixedHeight() - table_->rowViewportPosition(current.row());
    if (covered > 0) table_->verticalScrollBar()->setValue(table_->verticalScrollBar()->value() - covered);
  }
  if (current.column() >= grid_->fixedColumns) {
    const int covered = fixedWidth() - table_->columnViewportPosition(current.column());
    if (covered > 0) table_->horizontalScrollBar()->setValue(table_->horizontalScrollBar()->value() - covered);
  }
}

// A click on a fixed cell is a click on the table's cell, without scrolling the table to it.
void GridAdapter::clickFrozen(const QModelIndex& index) {
  if (!index.isValid()) return;
  const bool autoScroll = table_->hasAutoScroll();
  // Auto-scroll is turned off so that making the cell current does not scroll the table to a cell
  // that the overlay already shows; it is restored afterwards.
  table_->setAutoScroll(false);
  table_->setCurrentCell(index.row(), index.column());
  table_->setAutoScroll(autoScroll);
  // Emitting the table's signal runs the same handler as a click on the table, but the press went
  // to the overlay, so pressedOnCurrent_ is false and no editor opens.
  emit table_->cellClicked(index.row(), index.column());
}

void GridAdapter::bind(core::TextGrid* grid) {
  grid_ = grid;
  refresh();
}

bool GridAdapter::isFixed(int row, int column) const { return row < grid_->fixedRows || column < grid_->fixedColumns; }

void GridAdapter::refresh() {
  if (!grid_) return;
  updating_ = true;
  // Old spans are cleared first so they cannot cover cells of the new content.
  table_->clearSpans();
  table_->setRowCount(grid_->rows());
  table_->setColumnCount(grid_->columns());
  for (int c = 0; c < grid_->columns(); ++c) {
    // Sizes are stored in twips; a zero or missing entry keeps the table's current size.
    int twips = c < static_cast<int>(grid_->columnWidths.size()) ? grid_->columnWidths[c] : 0;
    if (twips > 0) table_->setColumnWidth(c, twipsToPixels(twips));
  }
  for (int r = 0; r < grid_->rows(); ++r) {
    int twips = r < static_cast<int>(grid_->rowHeights.size()) ? grid_->rowHeights[r] : 0;
    if (twips > 0) table_->setRowHeight(r, twipsToPixels(twips));
  }
  for (int r = 0; r < grid_->rows(); ++r)
    for (int c = 0; c < grid_->columns(); ++c) {
      // showCell reuses items that already exist.
      showCell(r, c);
      const core::Cell& cell = grid_->cell(r, c);
      if (cell.rowSpan > 1 || cell.columnSpan > 1) table_->setSpan(r, c, cell.rowSpan, cell.columnSpan);
    }
  // While updating_ is still set, the sectionResized handlers ignore the size changes above, and
  // syncFrozen copies the sizes instead.
  syncFrozen();
  updating_ = false;
  // Placing runs after updating_ is cleared so that the overlays get their final sizes.
  placeFrozen();
}

void GridAdapter::refreshCell(int row, int column) {
  if (!grid_) return;
  // With updating_ set, the itemChanged caused by setText neither writes back to the grid nor
  // emits cellEdited.
  updating_ = true;
  showCell(row, column);
  updating_ = false;
}

void GridAdapter::showCell(int row, int column) {
  const core::Cell& cell = grid_->cell(row, column);
  QTableWidgetItem* item = table_->item(row, column);
  if (!item) {
    item = new QTableWidgetItem;
    table_->setItem(row, column, item);
  }
  bool fixed = isFixed(row, column);
  item->setText(text(cell.text));
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Fixed cells are never editable, whatever cell.editable says.
  if (cell.editable && !fixed) flags |= Qt::ItemIsEditable;
  item->setFlags(flags);
  if (cell.foreground)
    item->setForeground(toColor(*cell.foreground));
  else
    item->setData(Qt::ForegroundRole, QVariant());
  if (cell.background)
    item->setBackground(toColor(*cell.background));
  else if (fixed)
    item->setBackground(kFixedBackground);
  else
    item->setData(Qt::BackgroundRole, QVariant());
  // The font starts from the table's font each time; only the bold flag comes from the cell.
  QFont font = table_->font();
  font.setBold(cell.bold);
  item->setFont(font);
  item->setTextAlignment(toAlignment(cell.align));
}

void GridAdapter::onItemChanged(QTableWidgetItem* item) {
  if (updating_ || !grid_) return;
  int row = item->row();
  int column = item->column();
  // Items outside the grid's bounds are ignored.
  if (row < 0 || row >= grid_->rows() || column < 0 || column >= grid_->columns()) return;
  // The text goes back into the grid as UTF-8.
  grid_->cell(row, column).text = item->text().toStdString();
  emit cellEdited(row, column);
}

void GridAdapter::commitEdit() {
  if (!editor_) return;
  QWidget* editor = editor_;
  // The editor is forgotten before the signals, so the closeEditor handler finds nothing left to
  // clear.
  editor_ = nullptr;
  auto* delegate = table_->itemDelegate();
  // commitData writes the editor's text into the item, which fires itemChanged and, through
  // onItemChanged, updates the grid and emits cellEdited; closeEditor then removes the editor.
  emit delegate->commitData(editor);
  emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool GridAdapter::eventFilter(QObject* watched, QEvent* event) {
  if (watched == table_ && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) placeFrozen();
  if (event->type() == QEvent::Wheel)
    for (QTableView* view : frozen_)
      if (watched == view->viewport()) {
        // A wheel turn over an overlay is sent to the table's viewport, so the table scrolls and
        // the overlays follow; returning true stops the overlay from handling it.
        QCoreApplication::sendEvent(table_->viewport(), event);
        return true;
      }
  if (watched == table_->viewport() && event->type() == QEvent::Resize) placeFrozen();
  if (watched == table_->viewport() && event->type() == QEvent::MouseButtonPress) {
    const auto* press = static_cast<QMouseEvent*>(event);
    const QModelIndex index = table_->indexAt(press->position().toPoint());
    // The filter sees the press before the table moves the current cell, so the cellClicked
    // handler can tell a second click on the current cell.
    pressedOnCurrent_ = press->button() == Qt::LeftButton && index.isValid() && index == table_->currentIndex();
  }
  return QObject::eventFilter(watched, event);
}

int GridAdapter::currentRow() const { return table_->currentRow(); }
int GridAdapter::currentColumn() const { return table_->currentColumn(); }

// Changing the current cell also runs uncoverCurrent through the selection model's currentChanged.
void GridAdapter::setCurrentCell(int row, int column) { table_->setCurrentCell(row, column); }

}  // namespace ui
