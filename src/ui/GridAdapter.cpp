#include "ui/GridAdapter.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "ui/Text.h"

namespace ui {

namespace {

// The look of fixed rows and columns when the grid gives them no colour of their own.
const QColor kFixedBackground(224, 224, 224);

QColor toColor(const core::Rgb& rgb) { return QColor(rgb.r, rgb.g, rgb.b); }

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
  GridAdapterDelegate(GridAdapter* adapter) : QStyledItemDelegate(adapter), adapter_(adapter) {
    // An editor closed by the table (Enter, another cell) is no longer the one in progress.
    connect(this, &QAbstractItemDelegate::closeEditor, adapter, [adapter](QWidget* editor) {
      if (adapter->editor_ == editor) adapter->editor_ = nullptr;
    });
  }

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (adapter_->beforeEdit && !adapter_->beforeEdit(index.row(), index.column())) return nullptr;
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    adapter_->editor_ = editor;
    return editor;
  }

 private:
  GridAdapter* adapter_;
};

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
  table_->viewport()->installEventFilter(this);
  connect(table_, &QTableWidget::itemChanged, this, &GridAdapter::onItemChanged);
  connect(table_, &QTableWidget::cellClicked, this, [this](int row, int column) {
    const QModelIndex index = table_->model()->index(row, column);
    if (pressedOnCurrent_ && index == table_->currentIndex() && !editor_ && (index.flags() & Qt::ItemIsEditable))
      table_->edit(index);
    pressedOnCurrent_ = false;
    if (!updating_) emit cellClicked(row, column);
  });
  connect(table_, &QTableWidget::currentCellChanged, this,
          [this](int row, int column, int previousRow, int previousColumn) {
            if (!updating_) emit currentCellChanged(row, column, previousRow, previousColumn);
          });
}

void GridAdapter::bind(core::TextGrid* grid) {
  grid_ = grid;
  refresh();
}

bool GridAdapter::isFixed(int row, int column) const { return row < grid_->fixedRows || column < grid_->fixedColumns; }

void GridAdapter::refresh() {
  if (!grid_) return;
  updating_ = true;
  table_->clearSpans();
  table_->setRowCount(grid_->rows());
  table_->setColumnCount(grid_->columns());
  for (int c = 0; c < grid_->columns(); ++c) {
    int twips = c < static_cast<int>(grid_->columnWidths.size()) ? grid_->columnWidths[c] : 0;
    if (twips > 0) table_->setColumnWidth(c, twipsToPixels(twips));
  }
  for (int r = 0; r < grid_->rows(); ++r) {
    int twips = r < static_cast<int>(grid_->rowHeights.size()) ? grid_->rowHeights[r] : 0;
    if (twips > 0) table_->setRowHeight(r, twipsToPixels(twips));
  }
  for (int r = 0; r < grid_->rows(); ++r)
    for (int c = 0; c < grid_->columns(); ++c) {
      showCell(r, c);
      const core::Cell& cell = grid_->cell(r, c);
      if (cell.rowSpan > 1 || cell.columnSpan > 1) table_->setSpan(r, c, cell.rowSpan, cell.columnSpan);
    }
  updating_ = false;
}

void GridAdapter::refreshCell(int row, int column) {
  if (!grid_) return;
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
  QFont font = table_->font();
  font.setBold(cell.bold);
  item->setFont(font);
  item->setTextAlignment(toAlignment(cell.align));
}

void GridAdapter::onItemChanged(QTableWidgetItem* item) {
  if (updating_ || !grid_) return;
  int row = item->row();
  int column = item->column();
  if (row < 0 || row >= grid_->rows() || column < 0 || column >= grid_->columns()) return;
  grid_->cell(row, column).text = item->text().toStdString();
  emit cellEdited(row, column);
}

void GridAdapter::commitEdit() {
  if (!editor_) return;
  QWidget* editor = editor_;
  editor_ = nullptr;
  auto* delegate = table_->itemDelegate();
  emit delegate->commitData(editor);
  emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool GridAdapter::eventFilter(QObject* watched, QEvent* event) {
  if (watched == table_->viewport() && event->type() == QEvent::MouseButtonPress) {
    const auto* press = static_cast<QMouseEvent*>(event);
    const QModelIndex index = table_->indexAt(press->position().toPoint());
    pressedOnCurrent_ = press->button() == Qt::LeftButton && index.isValid() && index == table_->currentIndex();
  }
  return QObject::eventFilter(watched, event);
}

int GridAdapter::currentRow() const { return table_->currentRow(); }
int GridAdapter::currentColumn() const { return table_->currentColumn(); }

void GridAdapter::setCurrentCell(int row, int column) { table_->setCurrentCell(row, column); }

}  // namespace ui
