#pragma once
// The advertising entry (新广告投入): one company's bids of the current year, a market per row and
// a product per column, submitted together with the company's submission stamp.
#include <QWidget>
#include <array>
#include <string>

#include "core/TextGrid.h"

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace ui {
class GridAdapter;
}

namespace meeting {

class Form7 : public QWidget {
 public:
  static constexpr int kOptions = 16;
  explicit Form7(QWidget* parent = nullptr);

  std::array<QRadioButton*, kOptions> Option1{};
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label1;
  QTableWidget* Grid1;
  ui::GridAdapter* Grid1Adapter;
  QPushButton* Command2;

  const core::TextGrid& grid() const { return grid_; }
  const std::string& company() const { return company_; }

  // Selects company option i as a click on it does.
  void Option1_Click(int index);
  void Command2_Click();

 private:
  void showGrid();

  QButtonGroup* options_;
  core::TextGrid grid_;
  std::string company_;
};

}  // namespace meeting
