/*
 * Draws the submission chips in a grid with a fixed number of columns and rereads them from the
 * source on a timer. refresh() keeps the old chips when a read fails or returns none, then
 * repaints.
 */
#include "ui/SubmissionStrip.h"

#include <QPainter>
#include <algorithm>

namespace ui {

namespace {

const QColor kIn(206, 238, 206);       // advertising in
const QColor kMissing(245, 245, 245);  // nothing in yet
const QColor kReports(0, 70, 180);     // the "报" mark

}  // namespace

SubmissionStrip::SubmissionStrip(QWidget* parent, Source source, int columns)
    : QWidget(parent), source_(std::move(source)), columns_(std::max(1, columns)) {
  setObjectName("SubmissionStrip");
  setToolTip(QStringLiteral("各公司本年度提交情况：绿色为已投广告（数字为投递先后），“报”为报表已提交"));
  connect(&timer_, &QTimer::timeout, this, [this] { refresh(); });
  timer_.start(kIntervalMilliseconds);
  // Reads at once so chips appear before the first tick.
  refresh();
}

void SubmissionStrip::refresh() {
  // A database wait elsewhere lets timers run: never a second read inside the first.
  if (reading_ || !source_) return;
  reading_ = true;
  try {
    auto chips = source_();
    if (!chips.empty()) chips_ = std::move(chips);
  } catch (...) {
    // The strip only informs: a failed read keeps what it showed and tries again later.
  }
  // Cleared after the catch as well, so a throwing read does not block later ones.
  reading_ = false;
  update();
}

void SubmissionStrip::setColumns(int columns) {
  columns_ = std::max(1, columns);
  update();
}

void SubmissionStrip::paintEvent(QPaintEvent*) {
  if (chips_.empty()) return;
  QPainter painter(this);
  // Rows round up: 7 chips in 3 columns give 3 rows.
  const int rows = (static_cast<int>(chips_.size()) + columns_ - 1) / columns_;
  const double w = double(width()) / columns_, h = double(height()) / rows;
  QFont font = painter.font();
  // The smaller of 0.42 of the cell height and the width over 4.2, at least 8 pixels: a 40 by 100
  // cell gives 16.
  font.setPixelSize(std::max(8, static_cast<int>(std::min(h * 0.42, w / 4.2))));
  painter.setFont(font);
  for (size_t i = 0; i < chips_.size(); ++i) {
    const Chip& chip = chips_[i];
    // Chip i sits at column i mod columns, row i div columns, inset one pixel.
    const QRectF box(w * (static_cast<int>(i) % columns_) + 1, h * (static_cast<int>(i) / columns_) + 1, w - 2, h - 2);
    painter.setPen(QColor(160, 160, 160));
    painter.setBrush(chip.advertising.isEmpty() ? kMissing : kIn);
    painter.drawRoundedRect(box, 3, 3);
    const QRectF top(box.left(), box.top(), box.width(), box.height() / 2);
    const QRectF bottom(box.left(), box.center().y(), box.width(), box.height() / 2);
    painter.setPen(Qt::black);
    painter.drawText(top, Qt::AlignCenter, chip.code);
    const QString marks = chip.advertising + (chip.reports.isEmpty() ? "" : " ");
    painter.setPen(QColor(0, 110, 0));
    if (!chip.reports.isEmpty()) {
      const QString all = marks + chip.reports;
      // The combined text is measured centred; the marks are drawn left and the report mark right
      // in that rect, so they read as one centred line.
      const QRectF whole = painter.boundingRect(bottom, Qt::AlignCenter, all);
      painter.drawText(QRectF(whole.left(), bottom.top(), whole.width(), bottom.height()),
                       Qt::AlignLeft | Qt::AlignVCenter, marks);
      painter.setPen(kReports);
      painter.drawText(QRectF(whole.left(), bottom.top(), whole.width(), bottom.height()),
                       Qt::AlignRight | Qt::AlignVCenter, chip.reports);
    } else {
      painter.drawText(bottom, Qt::AlignCenter, marks);
    }
  }
}

}  // namespace ui
