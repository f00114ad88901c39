/*
 * Two chart views are filled from a ForecastChart with draw(), then adjusted one value at a time
 * with setBar() and setPoint(). QuantityChart draws one bar set per year across four product
 * groups. Its year numbers and group captions are scene text items, which are placed by hand
 * whenever the plot area moves. PriceChart keeps each product's prices as optional values and
 * redraws that product's line as one series per unbroken run of years. Both charts refit their
 * value axis after every change, working from all values held.
 */
#include "orders/windows/ForecastCharts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/ChartKit.h"
#include "ui/Fonts.h"

namespace orders {

namespace {

constexpr double kBarWidth = 0.8;  // of a group's width, shared by its bars

// A value axis from 0 to a little above the largest value, in round steps worked out from the
// values alone (never from what the axis showed before).
void fitAxis(QValueAxis* axis, double largest, bool whole) {
  // The tick count and the top value come together from one scale, so the labels fall on round
  // steps.
  const auto scale = ui::chart::axisScale(largest, whole);
  axis->setTickCount(scale.ticks);
  axis->setRange(0, scale.top);
}

// The axis title drawn plainly: bold, not scaled down with the axis labels.
void titleLook(QValueAxis* axis, const QWidget* view) {
  axis->setTitleFont(ui::pointFont(view->font(), 9, true));
  axis->setTitleBrush(QBrush(Qt::black));
}

QGraphicsSimpleTextItem* caption(QChart* chart, const QString& text) {
  auto* item = new QGraphicsSimpleTextItem(text, chart);
  // A raised Z value keeps the captions drawn above the axes and grid lines.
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
  titleLook(values_, this);
  values_->setLabelFormat("%d");
  c->addAxis(groups_, Qt::AlignBottom);
  c->addAxis(values_, Qt::AlignLeft);
  series_->attachAxis(groups_);
  series_->attachAxis(values_);
  for (int p = 0; p < 4; ++p) groupCaptions_[p] = caption(c, QStringLiteral("P%1产品").arg(p + 1));
  yearCaption_ = caption(c, QStringLiteral("年度"));
  setChart(c);
  // The captions sit at absolute scene positions, so they must follow every resize or layout
  // change of the plot area.
  connect(c, &QChart::plotAreaChanged, this, [this] { placeCaptions(); });
}

void QuantityChart::draw(const ForecastChart& values) {
  // Clearing the series also deletes its bar sets, so sets_ is emptied in step to drop the
  // dangling pointers.
  series_->clear();
  sets_.clear();
  // The year numbers depend on the year count of the new values, so they are rebuilt rather than
  // reused.
  for (auto* item : yearNumbers_) delete item;
  yearNumbers_.clear();
  for (int y = 1; y <= values.years; ++y) {
    auto* set = new QBarSet(QString::number(y));
    // Quantities are indexed year first, then product.
    for (int p = 0; p < 4; ++p) set->append(values.quantity[y - 1][p]);
    series_->append(set);
    sets_.push_back(set);
  }
  // Group by group and year by year, so the number of year y in group p is at index p * n + y, the
  // index placeCaptions() reads.
  for (int p = 0; p < 4; ++p)
    for (int y = 1; y <= values.years; ++y) yearNumbers_.push_back(caption(chart(), QString::number(y)));
  rescale();
  placeCaptions();
}

void QuantityChart::setBar(int year, int product, double value) {
  // Out-of-range years or products are ignored, so an edit outside the drawn bars changes nothing.
  if (year < 1 || year > years() || product < 1 || product > 4) return;
  sets_[year - 1]->replace(product - 1, value);
  rescale();
}

double QuantityChart::bar(int year, int product) const { return sets_.at(year - 1)->at(product - 1); }

std::vector<QString> QuantityChart::captions() const {
  std::vector<QString> out;
  // The order is every year number, then the four group captions, then "年度".
  for (auto* item : yearNumbers_) out.push_back(item->text());
  for (auto* item : groupCaptions_) out.push_back(item->text());
  out.push_back(yearCaption_->text());
  return out;
}

void QuantityChart::rescale() {
  double largest = 0;
  for (auto* set : sets_)
    for (int i = 0; i < set->count(); ++i) largest = std::max(largest, set->at(i));
  // Passes true here, where the price chart passes false.
  fitAxis(values_, largest, true);
}

// The year numbers sit under their bars, the group captions under the numbers, the axis
// caption "年度" left of the first strip.
void QuantityChart::placeCaptions() {
  const QRectF area = chart()->plotArea();
  // The strip starts 3 pixels under the plot area, and the group captions go 17 pixels below it.
  const qreal top = area.bottom() + 3;
  const int n = years();
  for (int p = 0; p < 4; ++p) {
    // Category p is centred at x = p in series coordinates, and its bars fill kBarWidth around it.
    // For example, with 3 years and a group spanning 100 to 190 pixels, the year numbers are
    // centred at 115, 145 and 175.
    const qreal groupLeft = chart()->mapToPosition(QPointF(p - kBarWidth / 2, 0), series_).x();
    const qreal groupRight = chart()->mapToPosition(QPointF(p + kBarWidth / 2, 0), series_).x();
    for (int y = 0; y < n; ++y)
      centre(yearNumbers_[p * n + y], groupLeft + (groupRight - groupLeft) * (y + 0.5) / n, top);
    centre(groupCaptions_[p], (groupLeft + groupRight) / 2, top + 17);
  }
  yearCaption_->setPos(area.left() - yearCaption_->boundingRect().width() - 4, top);
}

// The order is the same as the Check11 box colours of the forecast panel: P1 red through P4 black.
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
  titleLook(values_, this);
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
  // Category i - 1 holds year i, which is why points are placed at the zero-based year index.
  for (int y = 1; y <= values.years; ++y) categories << QStringLiteral("第%1年").arg(y);
  years_->clear();
  years_->append(categories);
  for (int p = 0; p < 4; ++p) {
    // Prices are indexed product first, then year, the opposite of quantities.
    prices_[p] = values.price[p];
    drawLine(p);
  }
  rescale();
}

void PriceChart::setPoint(int year, int product, std::optional<double> value) {
  // The year is checked against the stored prices of that product, not against the category count.
  if (product < 1 || product > 4 || year < 1 || year > int(prices_[product - 1].size())) return;
  prices_[product - 1][year - 1] = value;
  drawLine(product - 1);
  rescale();
}

double PriceChart::point(int year, int product) const {
  const auto& value = prices_.at(product - 1).at(year - 1);
  // Throws on a year or product outside the stored prices.
  return value ? *value : std::numeric_limits<double>::quiet_NaN();
}

std::vector<QLineSeries*> PriceChart::pieces(int product) const {
  // The legend's own series always comes first, followed by the pieces after gaps.
  std::vector<QLineSeries*> out{lines_[product - 1]};
  out.insert(out.end(), more_[product - 1].begin(), more_[product - 1].end());
  return out;
}

// The first run of years with prices goes into the product's own line, every further run into a
// piece of its own in the same pen, without a legend entry.
void PriceChart::drawLine(int p) {
  // removeSeries() hands the series back to the caller, so each old piece is deleted here.
  for (auto* piece : more_[p]) {
    chart()->removeSeries(piece);
    delete piece;
  }
  more_[p].clear();
  // There is always at least one run, so lines_[p] is replaced even when no year has a price.
  std::vector<QList<QPointF>> runs(1);
  for (size_t y = 0; y < prices_[p].size(); ++y) {
    if (!prices_[p][y]) {
      // A new run opens only after a non-empty one, so consecutive gaps make no empty runs. For
      // example, prices 5, none, none, 7, 8 give the runs {(0,5)} and {(3,7), (4,8)}.
      if (!runs.back().isEmpty()) runs.emplace_back();
      continue;
    }
    runs.back().append(QPointF(qreal(y), *prices_[p][y]));
  }
  // A trailing gap would leave an empty last run. It is dropped, but a lone empty run is kept to
  // clear the line.
  if (runs.size() > 1 && runs.back().isEmpty()) runs.pop_back();
  for (size_t r = 0; r < runs.size(); ++r) {
    QLineSeries* piece = lines_[p];
    if (r > 0) {
      piece = new QLineSeries;
      piece->setName(lines_[p]->name());
      piece->setPen(lines_[p]->pen());
      chart()->addSeries(piece);
      piece->attachAxis(years_);
      piece->attachAxis(values_);
      // Hiding the markers leaves one legend entry per product, however many pieces its line has.
      for (auto* marker : chart()->legend()->markers(piece)) marker->setVisible(false);
      more_[p].push_back(piece);
    }
    piece->replace(runs[r]);
    // A one-point run draws no visible line, so its point is always marked.
    piece->setPointsVisible(marks_ || runs[r].size() == 1);
  }
}

void PriceChart::setMarks(bool on) {
  marks_ = on;
  for (int p = 0; p < 4; ++p)
    for (auto* piece : pieces(p + 1)) piece->setPointsVisible(on || piece->count() == 1);
}

void PriceChart::rescale() {
  double largest = 0;
  for (const auto& line : prices_)
    for (const auto& value : line)
      if (value) largest = std::max(largest, *value);
  // Gaps are skipped. With no prices at all, the largest value stays 0.
  fitAxis(values_, largest, false);
}

}  // namespace orders
