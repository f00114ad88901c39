#pragma once
// The order management window (toolbar entry 1): a column of option buttons chooses one of six
// panels: the market forecast, order generation, market orders, the hidden bidding orders, order
// import and export, and order cards.
#include <QWidget>
#include <array>

class QPushButton;

namespace orders {

class ForecastPanel;
class GenerationPanel;
class ImportExportPanel;
class MarketOrderPanel;
class OrderCardPanel;

class Form14 : public QWidget {
 public:
  static constexpr int kPanels = 6;
  // Contests of more years are worked on for 6 years while the program runs.
  static constexpr int kMaxYears = 6;

  explicit Form14(QWidget* parent = nullptr);

  // Hides every panel and shows panel k in the panel area; panel 0 selects 本地市场, panel 2
  // reloads the market orders.
  void choosePanel(int k);
  int currentPanel() const { return current_; }

  std::array<QPushButton*, kPanels> Option1;  // the panel buttons
  std::array<QWidget*, kPanels> Frame3;       // the panels
  ForecastPanel* forecast;
  GenerationPanel* generation;
  MarketOrderPanel* marketOrders;
  ImportExportPanel* importExport;
  OrderCardPanel* cards;

 protected:
  // Becoming the shown task window chooses panel 0.
  void showEvent(QShowEvent* event) override;

 private:
  int current_ = -1;
};

}  // namespace orders
