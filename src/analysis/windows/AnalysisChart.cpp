#include "analysis/windows/AnalysisChart.h"

#include <QToolTip>
#include <QtCharts>
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "ui/ChartKit.h"
#include "ui/Fonts.h"
#include "ui/Text.h"

namespace analysis {

namespace {

constexpr qreal kBarWidth = 0.8;  // share of a category the bars of one column take
constexpr qreal kPieSize = 0.62;  // of the plot area's smaller side: room for the labels around
constexpr qreal kLeaderLength = 14;
constexpr int kLabelPoints = 9;

// The company number of a code ("U3" is 3), 0 when it is not one.
int companyNumber(const std::string& code) {
  if (code.size() < 2 || (code[0] != 'U' && code[0] != 'u')) return 0;
  int number = 0;
  for (size_t i = 1; i < code.size(); ++i) {
    if (code[i] < '0' || code[i] > '9') return 0;
    number = number * 10 + (code[i] - '0');
  }
  return number;
}

// The colours of lines and bars: the first ones of the company palette, strong and far apart.
QColor seriesColour(size_t index) { return QColor::fromRgb(ui::chart::companyRgb(int(index) + 1)); }

}  // namespace

AnalysisChart::AnalysisChart(QWidget* parent) : QChartView(parent) {
  setRenderHint(QPainter::Antialiasing);
  chart()->setBackgroundRoundness(0);
  chart()->setMargins(QMargins(6, 6, 6, 6));
}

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
  if (data.empty() || data.columns.empty()) return;
  QChart* c = chart();
  QLegend* legend = c->legend();
  legend->setVisible(data.legend);

  if (data.kind == ChartKind::Pie) {
    auto* pie = new QPieSeries();
    pie->setPieSize(kPieSize);
    for (size_t i = 0; i < data.series.size(); ++i) {
      const auto& s = data.series[i];
      QPieSlice* slice = pie->append(ui::text(s.valueLabels.at(0)), std::max(0.0, s.values.at(0)));
      // A company keeps its colour whichever companies have slices.
      const int number = companyNumber(s.label);
      slice->setColor(QColor::fromRgb(ui::chart::companyRgb(number > 0 ? number : int(i) + 1)));
      slice->setBorderColor(Qt::white);
      slice->setLabelVisible(false);  // drawn outside on leader lines, moved apart (drawForeground)
    }
    c->addSeries(pie);
    // The legend names the companies; the labels carry code and share.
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
  if (high == low) high = low + 1;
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
        const qreal x = qreal(col) - kBarWidth / 2 + (qreal(i) + 0.5) * kBarWidth / sets;
        labels_.push_back(
            {bars, QPointF(x, data.series[i].values[col]), ui::text(data.series[i].valueLabels[col]), Qt::black});
      }
    return;
  }

  // Lines: each in its own strong colour, thick, with its points marked; the value of a point is
  // also told under the mouse.
  for (size_t i = 0; i < data.series.size(); ++i) {
    const auto& s = data.series[i];
    auto* line = new QLineSeries();
    line->setName(ui::text(s.label));
    for (size_t col = 0; col < s.values.size(); ++col) line->append(qreal(col), s.values[col]);
    QPen pen(seriesColour(i));
    pen.setWidthF(2.5);
    line->setPen(pen);
    line->setPointsVisible(true);
    line->setMarkerSize(7);
    c->addSeries(line);
    line->attachAxis(xAxis);
    line->attachAxis(yAxis);
    connect(line, &QLineSeries::hovered, this, [this, i](const QPointF& point, bool over) {
      if (!over) return QToolTip::hideText();
      const auto& row = data_.series.at(i);
      const long col = std::lround(point.x());
      if (col < 0 || size_t(col) >= row.valueLabels.size()) return;
      QToolTip::showText(QCursor::pos(), ui::text(row.label) + QStringLiteral(" ") +
                                             ui::text(data_.columns.at(size_t(col))) + QStringLiteral("：") +
                                             ui::text(row.valueLabels[size_t(col)]));
    });
    if (!data.valueLabelsVisible) continue;
    for (size_t col = 0; col < s.values.size(); ++col)
      labels_.push_back({line, QPointF(qreal(col), s.values[col]), ui::text(s.valueLabels[col]), seriesColour(i)});
  }
}

QStringList AnalysisChart::shownLabels() const {
  QStringList out;
  if (data_.kind == ChartKind::Pie) {
    for (const auto& label : placePieLabels()) out << label.text;
    return out;
  }
  for (const auto& label : labels_) out << label.text;
  return out;
}

std::vector<AnalysisChart::PlacedLabel> AnalysisChart::placedLabels() const {
  return data_.kind == ChartKind::Pie ? placePieLabels() : placeValueLabels();
}

QFont AnalysisChart::labelFont() const { return ui::pointFont(font(), kLabelPoints); }

// Each slice's label stands outside the pie, level with the middle of its slice, on the side the
// slice faces; on each side the labels are moved apart up and down so that none covers another,
// and a leader line joins each label to its slice.
std::vector<AnalysisChart::PlacedLabel> AnalysisChart::placePieLabels() const {
  std::vector<PlacedLabel> out;
  const QPieSeries* pie = nullptr;
  for (QAbstractSeries* s : chart()->series())
    if ((pie = qobject_cast<QPieSeries*>(s))) break;
  if (!pie || pie->sum() <= 0) return out;
  const QRectF area = chart()->plotArea();
  const QPointF centre = chart()->mapToScene(area.center());
  const qreal radius = std::min(area.width(), area.height()) / 2 * pie->pieSize();
  const QFontMetricsF metrics(labelFont());
  const qreal lineHeight = metrics.height() + 1;
  const qreal top = chart()->mapToScene(area.topLeft()).y();
  const qreal bottom = top + area.height();

  struct Side {
    std::vector<size_t> labels;
    std::vector<double> wanted;
  } sides[2];  // right, left
  const auto slices = pie->slices();
  std::vector<QPointF> anchors(size_t(slices.size()));
  for (int i = 0; i < slices.size(); ++i) {
    const QPieSlice* slice = slices[i];
    out.push_back({slice->label(), QRectF(), QPointF()});
    // Angles run clockwise from twelve o'clock.
    const qreal angle = (slice->startAngle() + slice->angleSpan() / 2) * std::numbers::pi / 180;
    const QPointF direction(std::sin(angle), -std::cos(angle));
    out.back().anchor = centre + direction * radius;
    const qreal level = centre.y() + direction.y() * (radius + kLeaderLength);
    Side& side = sides[direction.x() >= 0 ? 0 : 1];
    side.labels.push_back(size_t(i));
    side.wanted.push_back(level - lineHeight / 2);
  }
  for (int s = 0; s < 2; ++s) {
    const auto placed = ui::chart::spreadLabels(sides[s].wanted, lineHeight, top, bottom);
    for (size_t k = 0; k < placed.size(); ++k) {
      PlacedLabel& label = out[sides[s].labels[k]];
      const qreal width = metrics.horizontalAdvance(label.text);
      const qreal x =
          s == 0 ? centre.x() + radius + kLeaderLength + 4 : centre.x() - radius - kLeaderLength - 4 - width;
      label.box = QRectF(x, placed[k], width, lineHeight);
    }
  }
  return out;
}

// Bar labels stand above their bars. Line labels stand above and right of their points, in the
// line's colour on white; the labels of one column are moved apart up and down where lines meet.
std::vector<AnalysisChart::PlacedLabel> AnalysisChart::placeValueLabels() const {
  std::vector<PlacedLabel> out;
  const QFontMetricsF metrics(labelFont());
  const qreal lineHeight = metrics.height();
  std::map<long, std::vector<size_t>> columns;  // line labels by column
  for (size_t i = 0; i < labels_.size(); ++i) {
    const auto& label = labels_[i];
    const QPointF at = chart()->mapToScene(chart()->mapToPosition(label.value, label.series));
    const qreal width = metrics.horizontalAdvance(label.text);
    if (data_.kind == ChartKind::Bar) {
      out.push_back({label.text, QRectF(at.x() - width / 2, at.y() - 4 - lineHeight, width, lineHeight), at});
      continue;
    }
    out.push_back({label.text, QRectF(at.x() + 7, at.y() - lineHeight - 1, width, lineHeight), at});
    columns[std::lround(label.value.x())].push_back(i);
  }
  const QRectF area = chart()->plotArea();
  const qreal top = chart()->mapToScene(area.topLeft()).y();
  for (const auto& [column, members] : columns) {
    std::vector<double> wanted;
    for (size_t i : members) wanted.push_back(out[i].box.top());
    const auto placed = ui::chart::spreadLabels(wanted, lineHeight, top - lineHeight, top + area.height() + lineHeight);
    for (size_t k = 0; k < members.size(); ++k) out[members[k]].box.moveTop(placed[k]);
  }
  return out;
}

void AnalysisChart::drawForeground(QPainter* painter, const QRectF& rect) {
  QChartView::drawForeground(painter, rect);
  if (data_.empty()) return;
  const auto placed = placedLabels();
  if (placed.empty()) return;
  painter->save();
  painter->setFont(labelFont());
  for (size_t i = 0; i < placed.size(); ++i) {
    const auto& label = placed[i];
    if (label.box.isEmpty()) continue;
    const QColor colour = data_.kind == ChartKind::Line ? labels_[i].colour : QColor(Qt::black);
    if (data_.kind != ChartKind::Bar) {
      // The leader line: from the slice's edge (or the point) to the label's near side.
      const bool right = label.box.left() >= label.anchor.x();
      const QPointF end(right ? label.box.left() - 2 : label.box.right() + 2, label.box.center().y());
      const bool moved = data_.kind == ChartKind::Pie || std::abs(end.y() - label.anchor.y()) > 2;
      if (moved) {
        painter->setPen(QPen(data_.kind == ChartKind::Pie ? QColor(Qt::darkGray) : colour, 1));
        QPointF elbow = label.anchor;
        if (data_.kind == ChartKind::Pie) {
          const QPointF out = label.anchor - chart()->mapToScene(chart()->plotArea().center());
          const qreal length = std::hypot(out.x(), out.y());
          if (length > 0) elbow = label.anchor + out * (kLeaderLength * 0.6 / length);
        }
        painter->drawPolyline(QPolygonF{label.anchor, elbow, QPointF(elbow.x(), end.y()), end});
      }
    }
    if (data_.kind == ChartKind::Line)  // readable where a line runs behind it
      painter->fillRect(label.box.adjusted(-1, 0, 1, 0), QColor(255, 255, 255, 225));
    painter->setPen(colour);
    painter->drawText(label.box, Qt::AlignLeft | Qt::AlignVCenter, label.text);
  }
  painter->restore();
}

}  // namespace analysis
