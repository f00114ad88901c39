#pragma once
// The two charts of the forecast panel. They draw the values the forecast logic gives
// (orders::ForecastChart) and move single bars and points after an edited cell.
#include <QtCharts>
#include <array>
#include <optional>
#include <vector>

#include "orders/MarketForecast.h"

namespace orders {

// Chart1: one bar series per year in four product groups, the year numbers under each group's
// bars, the group captions "P1产品" to "P4产品" under them, the axes "年度" and "产量".
class QuantityChart : public QChartView {
 public:
  explicit QuantityChart(QWidget* parent = nullptr);
  void draw(const ForecastChart& values);
  // The bar of a year (from 1) in a product's group (from 1).
  void setBar(int year, int product, double value);
  double bar(int year, int product) const;
  int years() const { return static_cast<int>(sets_.size()); }
  // The captions drawn under the bars: the year strip of each group, the group captions.
  std::vector<QString> captions() const;

 private:
  void placeCaptions();
  void rescale();

  QBarSeries* series_;
  QBarCategoryAxis* groups_;
  QValueAxis* values_;
  std::vector<QBarSet*> sets_;
  std::vector<QGraphicsSimpleTextItem*> yearNumbers_;  // years per group, group by group
  std::array<QGraphicsSimpleTextItem*, 4> groupCaptions_;
  QGraphicsSimpleTextItem* yearCaption_;
};

// Chart2: one line per product in its colour (red, green, blue, black), one category per year
// ("第1年", ...), a legend, point marks on request. A year without a price is a gap: the line
// goes on in a further piece after it, and a lone year's point is always marked.
class PriceChart : public QChartView {
 public:
  static const std::array<QColor, 4> kColours;

  explicit PriceChart(QWidget* parent = nullptr);
  void draw(const ForecastChart& values);
  void setPoint(int year, int product, std::optional<double> value);
  // The point's value, NaN in a gap.
  double point(int year, int product) const;
  void setMarks(bool on);
  // The product's line as the legend names it: its first piece.
  QLineSeries* line(int product) const { return lines_[product - 1]; }
  // The pieces the product's line is drawn in, each a run of years with prices.
  std::vector<QLineSeries*> pieces(int product) const;

 private:
  void drawLine(int p);
  void rescale();

  std::array<QLineSeries*, 4> lines_;
  std::array<std::vector<QLineSeries*>, 4> more_;  // the pieces after a gap
  std::array<std::vector<std::optional<double>>, 4> prices_;
  QBarCategoryAxis* years_;
  QValueAxis* values_;
  bool marks_ = false;
};

}  // namespace orders
