#pragma once
// A chart that draws an analysis's ChartData: a pie with its slices labelled, bars or lines with
// their value labels written exactly as the analysis formatted them.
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

 protected:
  void drawForeground(QPainter* painter, const QRectF& rect) override;

 private:
  struct ValueLabel {
    QAbstractSeries* series;
    QPointF value;
    QString text;
  };
  ChartData data_;
  std::vector<ValueLabel> labels_;
};

}  // namespace analysis
