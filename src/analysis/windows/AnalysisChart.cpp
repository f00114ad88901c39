/*
 * Draws a ChartData in a Qt chart view. setData always clears the chart first, then builds a pie,
 * a single bar series, or one line series per data series; bars and lines share a category x axis
 * and a value y axis. Value labels for bars and lines are stored in labels_ with their series and
 * data point. drawForeground paints them on every repaint, mapping each point to the current
 * geometry so the labels follow resizes. Pie slices carry their own labels.
 */
#include "analysis/windows/AnalysisChart.h"

#include <QtCharts>
#include <algorithm>

#include "ui/Fonts.h"
#include "ui/Text.h"

namespace analysis {

namespace {

constexpr qreal kBarWidth = 0.8;  // share of a category the bars of one column take

}  // namespace

AnalysisChart::AnalysisChart(QWidget* parent) : QChartView(parent) {
  setRenderHint(QPainter::Antialiasing);
  chart()->setBackgroundRoundness(0);
  chart()->setMargins(QMargins(6, 6, 6, 6));
}

// Qt's removeAxis releases ownership of the axis, so each one is deleted here to avoid a leak.
void AnalysisChart::clearChart() {
  chart()->removeAllSeries();
  for (QAbstractAxis* axis : chart()->axes()) {
    chart()->removeAxis(axis);
    delete axis;
  }
  labels_.clear();
  data_ = ChartData();
  chart()->legend()->hide();
}

void AnalysisChart::setData(const ChartData& data) {
  clearChart();
  data_ = data;
  // A ChartData with series but no columns is also left as an empty chart; data_ is still kept for
  // data().
  if (data.empty() || data.columns.empty()) return;
  QChart* c = chart();
  QLegend* legend = c->legend();
  legend->setVisible(data.legend);

  if (data.kind == ChartKind::Pie) {
    auto* pie = new QPieSeries();
    pie->setPieSize(0.7);
    for (const auto& s : data.series) {
      // The slice text is the analysis's value label, and a negative value is clamped to 0 because
      // a slice cannot be negative.
      QPieSlice* slice = pie->append(ui::text(s.valueLabels.at(0)), std::max(0.0, s.values.at(0)));
      slice->setLabelVisible(data.valueLabelsVisible);
      slice->setLabelColor(Qt::black);
    }
    c->addSeries(pie);
    // The legend names the companies; the slices carry the percentages.
    const auto markers = legend->markers(pie);
    for (size_t i = 0; i < data.series.size() && i < size_t(markers.size()); ++i)
      markers[int(i)]->setLabel(ui::text(data.series[i].label));
    legend->setAlignment(Qt::AlignRight);
    return;
  }

  QStringList categories;
  for (const auto& column : data.columns) categories << ui::text(column);
  auto* xAxis = new QBarCategoryAxis();
  xAxis->append(categories);
  auto* yAxis = new QValueAxis();
  c->addAxis(xAxis, Qt::AlignBottom);
  c->addAxis(yAxis, Qt::AlignLeft);
  double low = 0, high = 0;
  for (const auto& s : data.series)
    for (double v : s.values) low = std::min(low, v), high = std::max(high, v);
  // When all values are equal (for example all 0) the range is widened to 0 to 1 so the axis is
  // not degenerate.
  if (high == low) high = low + 1;
  // Values from 0 to 50 give a range of 0 to 56 before applyNiceNumbers rounds it.
  yAxis->setRange(low, high + (high - low) * 0.12);  // room for the labels above the highest bar
  yAxis->applyNiceNumbers();
  legend->setAlignment(Qt::AlignTop);

  if (data.kind == ChartKind::Bar) {
    auto* bars = new QBarSeries();
    bars->setBarWidth(kBarWidth);
    for (const auto& s : data.series) {
      auto* set = new QBarSet(ui::text(s.label));
      for (double v : s.values) *set << v;
      bars->append(set);
    }
    c->addSeries(bars);
    bars->attachAxis(xAxis);
    bars->attachAxis(yAxis);
    const qreal sets = qreal(data.series.size());
    for (size_t i = 0; i < data.series.size() && data.valueLabelsVisible; ++i)
      for (size_t col = 0; col < data.series[i].values.size(); ++col) {
        // This is the centre of bar i within its category. With 3 sets in column 0, set 0 sits at
        // -0.4 + 0.5 × 0.8 / 3 ≈ -0.267 and set 1 at 0.0.
        const qreal x = qreal(col) - kBarWidth / 2 + (qreal(i) + 0.5) * kBarWidth / sets;
        labels_.push_back({bars, QPointF(x, data.series[i].values[col]), ui::text(data.series[i].valueLabels[col])});
      }
    return;
  }

  for (const auto& s : data.series) {
    auto* line = new QLineSeries();
    line->setName(ui::text(s.label));
    for (size_t col = 0; col < s.values.size(); ++col) line->append(qreal(col), s.values[col]);
    line->setPointsVisible(true);
    c->addSeries(line);
    line->attachAxis(xAxis);
    line->attachAxis(yAxis);
    if (!data.valueLabelsVisible) continue;
    for (size_t col = 0; col < s.values.size(); ++col)
      labels_.push_back({line, QPointF(qreal(col), s.values[col]), ui::text(s.valueLabels[col])});
  }
}

// A pie is read from its slices; bars and lines are read from the stored value labels.
QStringList AnalysisChart::shownLabels() const {
  QStringList out;
  if (data_.kind == ChartKind::Pie) {
    for (QAbstractSeries* s : chart()->series())
      if (auto* pie = qobject_cast<QPieSeries*>(s))
        for (QPieSlice* slice : pie->slices()) out << slice->label();
    return out;
  }
  for (const auto& label : labels_) out << label.text;
  return out;
}

void AnalysisChart::drawForeground(QPainter* painter, const QRectF& rect) {
  QChartView::drawForeground(painter, rect);
  if (labels_.empty()) return;
  painter->save();
  painter->setPen(Qt::black);
  const QFont font = ui::pointFont(painter->font(), 8);
  painter->setFont(font);
  const QFontMetrics metrics(font);
  for (const auto& label : labels_) {
    // mapToPosition gives a point in chart coordinates; mapToScene converts it to the scene
    // coordinates that drawForeground paints in.
    const QPointF at = chart()->mapToScene(chart()->mapToPosition(label.value, label.series));
    const int width = metrics.horizontalAdvance(label.text);
    // The text is centred on the point horizontally and drawn with its baseline 4 pixels above it.
    painter->drawText(QPointF(at.x() - width / 2.0, at.y() - 4), label.text);
  }
  painter->restore();
}

}  // namespace analysis
