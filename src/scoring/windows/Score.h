#pragma once
// The final score of one company: the score items with their rule values, the quantities the
// teacher types in and the total, saved to 分数 by "提 交" and handed back to the opener.
#include <QDialog>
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

class Score : public QDialog {
 public:
  Score(std::string company, std::string finalEquity, QWidget* parent = nullptr);

  // Opens the window modally, centred a little above the middle of the screen; the total as
  // saved, nothing when the window was closed without saving.
  static std::optional<std::string> open(QWidget* parent, const std::string& company, const std::string& finalEquity);

  QLabel* Label2;       // the company code
  QLabel* Label3;       // the legend
  QLabel* Label13;      // the total score
  QLabel* Label5;       // "="
  QLabel* Label6;       // the formula of the total
  QTableWidget* Grid1;  // the score items
  ui::GridAdapter* Grid1Adapter;
  QPushButton* Command2;  // 提 交

  const std::optional<std::string>& handedBack() const { return handedBack_; }
  const core::TextGrid& items() const { return grid_; }

  void 分值计算();
  void Command2_Click();

 private:
  std::string company_;
  std::string finalEquity_;
  core::TextGrid grid_;
  std::string total_;
  std::optional<std::string> handedBack_;
};

}  // namespace scoring
