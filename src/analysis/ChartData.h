#pragma once
// What a chart shows, as plain data: the analyses fill it and the window only draws it.
#include <string>
#include <vector>

namespace analysis {

enum class ChartKind { Pie, Bar, Line };

// One row of the chart: a slice of the pie, a bar set or a line. values and valueLabels have one
// entry per column of the chart.
struct ChartSeries {
  std::string label;
  std::vector<double> values;
  std::vector<std::string> valueLabels;
};

struct ChartData {
  ChartKind kind = ChartKind::Bar;
  std::vector<std::string> columns;  // category labels, one per column
  std::vector<ChartSeries> series;   // the rows
  bool legend = true;
  bool valueLabelsVisible = true;

  bool empty() const { return series.empty(); }
};

}  // namespace analysis
