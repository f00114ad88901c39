#pragma once
// The advertising entry (新广告投入): one company's bids of the current year, a market per row and
// a product per column, submitted together with the company's submission stamp.
#include <QWidget>
#include <array>
#include <string>

#include "core/TextGrid.h"
#include "meeting/Advertising.h"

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

  std::array<QRadioButton*, kOptions> Option1{};  // the companies U1 .. U16
  QLabel* Label2;                                 // heading: the company, "U3公司第"
  QLabel* Label3;                                 // heading: the year
  QLabel* Label1;                                 // heading: "年度广告费"
  QTableWidget* Grid1;                            // the bids, a market per row and a product per column
  ui::GridAdapter* Grid1Adapter;
  QPushButton* Command2;  // "提 交"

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
  StoredAmounts loaded_{};  // the company's amounts as stored when the grid was loaded
};

}  // namespace meeting
