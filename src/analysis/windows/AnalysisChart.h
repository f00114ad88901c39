#pragma once
// A chart that draws an analysis's ChartData: a pie in the company colours with its slices
// labelled outside on leader lines, bars or lines with their value labels written exactly as the
// analysis formatted them, the labels moved apart where they would overlap.
#include <QChartView>
#include <QStringList>
#include <vector>

#include "analysis/ChartData.h"

namespace analysis {

class AnalysisChart : public QChartView {
 public:
  explicit AnalysisChart(QWidget* parent = nullptr);

  // Replaces what the chart shows; an empty ChartData leaves an empty chart (no rows, no columns).
  void setData(const ChartData& data);
  void clearChart();
  const ChartData& data() const { return data_; }
  // The value label texts shown (slice labels of a pie), in series order.
  QStringList shownLabels() const;

  // A label as drawn: its text and box in the view's coordinates, and for a pie slice the point
  // on the slice's edge its leader line starts from.
  struct PlacedLabel {
    QString text;
    QRectF box;
    QPointF anchor;
  };
  std::vector<PlacedLabel> placedLabels() const;

 protected:
  void drawForeground(QPainter* painter, const QRectF& rect) override;

 private:
  struct ValueLabel {
    QAbstractSeries* series;
    QPointF value;
    QString text;
    QColor colour;
  };
  std::vector<PlacedLabel> placePieLabels() const;
  std::vector<PlacedLabel> placeValueLabels() const;
  QFont labelFont() const;

  ChartData data_;
  std::vector<ValueLabel> labels_;
};

}  // namespace analysis
