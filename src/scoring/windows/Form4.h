#pragma once
// Annual results: the equity of every company at the start and the end of each operating year,
// its saved total score and the leaders of every market; a click on a company opens its final
// score. Toolbar entry 5 of the main window.
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "core/TextGrid.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace ui {
class GridAdapter;
}

namespace scoring {

class Form4 : public QWidget {
 public:
  explicit Form4(QWidget* parent = nullptr);

  QLabel* Label1;       // the heading
  QTableWidget* Grid1;  // the annual results
  ui::GridAdapter* Grid1Adapter;
  QPushButton* Command1;  // 导出成绩

  // Opens the final score of a company with its final equity and returns the total handed back;
  // the Score window unless a test sets another.
  std::function<std::optional<std::string>(QWidget*, const std::string&, const std::string&)> openScore;

  const core::TextGrid& results() const { return grid_; }

  void Grid1_Click(int row);
  void Command1_Click();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layOut();
  void showGrid();

  core::TextGrid grid_;
  int companyCount_;
  int yearCount_;
};

}  // namespace scoring
