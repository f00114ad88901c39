#include "orders/windows/ForecastCharts.h"

#include <algorithm>

namespace orders {

namespace {

constexpr double kBarWidth = 0.8;  // of a group's width, shared by its bars

// A value axis from 0 to a little above the largest value.
void fitAxis(QValueAxis* axis, double largest) {
  axis->setRange(0, largest > 0 ? largest * 1.15 : 1);
  axis->applyNiceNumbers();
  axis->setMin(0);
}

QGraphicsSimpleTextItem* caption(QChart* chart, const QString& text) {
  auto* item = new QGraphicsSimpleTextItem(text, chart);
  item->setZValue(10);
  return item;
}

void centre(QGraphicsSimpleTextItem* item, qreal x, qreal y) { item->setPos(x - item->boundingRect().width() / 2, y); }

}  // namespace

QuantityChart::QuantityChart(QWidget* parent) : QChartView(parent) {
  setRenderHint(QPainter::Antialiasing);
  auto* c = new QChart;
  c->legend()->hide();
  c->setMargins(QMargins(6, 6, 6, 40));  // room for the year numbers and group captions
  series_ = new QBarSeries;
  series_->setBarWidth(kBarWidth);
  c->addSeries(series_);
  groups_ = new QBarCategoryAxis;
  groups_->append(
      {QStringLiteral("P1产品"), QStringLiteral("P2产品"), QStringLiteral("P3产品"), QStringLiteral("P4产品")});
  groups_->setLabelsVisible(false);  // the captions are drawn under the year numbers instead
  values_ = new QValueAxis;
  values_->setTitleText(QStringLiteral("产量"));
  values_->setLabelFormat("%d");
  c->addAxis(groups_, Qt::AlignBottom);
  c->addAxis(values_, Qt::AlignLeft);
  series_->attachAxis(groups_);
  series_->attachAxis(values_);
  for (int p = 0; p < 4; ++p) groupCaptions_[p] = caption(c, QStringLiteral("P%1产品").arg(p + 1));
  yearCaption_ = caption(c, QStringLiteral("年度"));
  setChart(c);
  connect(c, &QChart::plotAreaChanged, this, [this] { placeCaptions(); });
}

void QuantityChart::draw(const ForecastChart& values) {
  series_->clear();
  sets_.clear();
  for (auto* item : yearNumbers_) delete item;
  yearNumbers_.clear();
  for (int y = 1; y <= values.years; ++y) {
    auto* set = new QBarSet(QString::number(y));
    for (int p = 0; p < 4; ++p) set->append(values.quantity[y - 1][p]);
    series_->append(set);
    sets_.push_back(set);
  }
  for (int p = 0; p < 4; ++p)
    for (int y = 1; y <= values.years; ++y) yearNumbers_.push_back(caption(chart(), QString::number(y)));
  rescale();
  placeCaptions();
}

void QuantityChart::setBar(int year, int product, double value) {
  if (year < 1 || year > years() || product < 1 || product > 4) return;
  sets_[year - 1]->replace(product - 1, value);
  rescale();
}

double QuantityChart::bar(int year, int product) const { return sets_.at(year - 1)->at(product - 1); }

std::vector<QString> QuantityChart::captions() const {
  std::vector<QString> out;
  for (auto* item : yearNumbers_) out.push_back(item->text());
  for (auto* item : groupCaptions_) out.push_back(item->text());
  out.push_back(yearCaption_->text());
  return out;
}

void QuantityChart::rescale() {
  double largest = 0;
  for (auto* set : sets_)
    for (int i = 0; i < set->count(); ++i) largest = std::max(largest, set->at(i));
  fitAxis(values_, largest);
}

// The year numbers sit under their bars, the group captions under the numbers, the axis
// caption "年度" left of the first strip.
void QuantityChart::placeCaptions() {
  const QRectF area = chart()->plotArea();
  const qreal top = area.bottom() + 3;
  const int n = years();
  for (int p = 0; p < 4; ++p) {
    const qreal groupLeft = chart()->mapToPosition(QPointF(p - kBarWidth / 2, 0), series_).x();
    const qreal groupRight = chart()->mapToPosition(QPointF(p + kBarWidth / 2, 0), series_).x();
    for (int y = 0; y < n; ++y)
      centre(yearNumbers_[p * n + y], groupLeft + (groupRight - groupLeft) * (y + 0.5) / n, top);
    centre(groupCaptions_[p], (groupLeft + groupRight) / 2, top + 17);
  }
  yearCaption_->setPos(area.left() - yearCaption_->boundingRect().width() - 4, top);
}

const std::array<QColor, 4> PriceChart::kColours{QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue),
                                                 QColor(Qt::black)};

PriceChart::PriceChart(QWidget* parent) : QChartView(parent) {
  setRenderHint(QPainter::Antialiasing);
  auto* c = new QChart;
  c->setMargins(QMargins(6, 6, 6, 6));
  c->legend()->setAlignment(Qt::AlignRight);
  years_ = new QBarCategoryAxis;
  values_ = new QValueAxis;
  values_->setTitleText(QStringLiteral("单价"));
  values_->setLabelFormat("%.1f");
  c->addAxis(years_, Qt::AlignBottom);
  c->addAxis(values_, Qt::AlignLeft);
  for (int p = 0; p < 4; ++p) {
    lines_[p] = new QLineSeries;
    lines_[p]->setName(QStringLiteral("P%1").arg(p + 1));
    QPen pen(kColours[p]);
    pen.setWidth(2);
    lines_[p]->setPen(pen);
    c->addSeries(lines_[p]);
    lines_[p]->attachAxis(years_);
    lines_[p]->attachAxis(values_);
  }
  setChart(c);
}

void PriceChart::draw(const ForecastChart& values) {
  QStringList categories;
  for (int y = 1; y <= values.years; ++y) categories << QStringLiteral("第%1年").arg(y);
  years_->clear();
  years_->append(categories);
  for (int p = 0; p < 4; ++p) {
    QList<QPointF> points;
    for (int y = 0; y < values.years; ++y) points.append(QPointF(y, values.price[p][y]));
    lines_[p]->replace(points);
    lines_[p]->setPointsVisible(marks_);
  }
  rescale();
}

void PriceChart::setPoint(int year, int product, double value) {
  if (product < 1 || product > 4 || year < 1 || year > lines_[product - 1]->count()) return;
  lines_[product - 1]->replace(year - 1, QPointF(year - 1, value));
  rescale();
}

double PriceChart::point(int year, int product) const { return lines_.at(product - 1)->at(year - 1).y(); }

void PriceChart::setMarks(bool on) {
  marks_ = on;
  for (auto* line : lines_) line->setPointsVisible(on);
}

void PriceChart::rescale() {
  double largest = 0;
  for (auto* line : lines_)
    for (const QPointF& point : line->points()) largest = std::max(largest, point.y());
  fitAxis(values_, largest);
}

}  // namespace orders
