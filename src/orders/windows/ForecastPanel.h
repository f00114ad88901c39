#pragma once
// The forecast panel of the order window (Frame3(0), "市场预测"): one market at a time in the
// quantity grid Grid11 and the price grid Grid21 with their two charts; "保存" writes the market
// back, "导出EXECL" writes all five markets into a copy of the workbook template.
#include <QWidget>
#include <array>

#include "orders/MarketForecast.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace ui {
class GridAdapter;
}

namespace orders {

class PriceChart;
class QuantityChart;

class ForecastPanel : public QWidget {
 public:
  explicit ForecastPanel(QWidget* parent = nullptr);

  std::array<QPushButton*, 5> Option2;  // 本地市场 .. 国际市场
  QLabel* Label109;                     // the market shown
  QPushButton* SaveButton;              // "保存"
  QPushButton* ExportButton;            // "导出EXECL"
  QTableWidget* Grid11;                 // quantities, a year per row and a product per column
  QTableWidget* Grid21;                 // prices, likewise
  ui::GridAdapter* Grid11Adapter;
  ui::GridAdapter* Grid21Adapter;
  std::array<QCheckBox*, 4> Check11;  // P1 .. P4 lines of the price chart
  QCheckBox* Check30;                 // "显示标记"
  QuantityChart* Chart1;              // the quantities
  PriceChart* Chart2;                 // the prices

  // Clicks market button i (0 本地 .. 4 国际): both grids and charts reload from the database.
  void chooseMarket(int i);
  const core::TextGrid& quantities() const { return quantities_; }
  const core::TextGrid& prices() const { return prices_; }
  const ForecastChart& chartValues() const { return chart_; }

 private:
  std::string letter() const;  // the market letter of Label109
  void drawPriceChart();
  void save();
  void exportWorkbook();

  core::TextGrid quantities_;
  core::TextGrid prices_;
  ForecastChart chart_;
};

}  // namespace orders
