#pragma once
// The opening financial reports: company U1's opening balance sheet, checked and written for every
// company. Opened modally from system initialization.
#include <QDialog>

#include "setup/OpeningReports.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace ui {
class GridAdapter;
}

namespace setup {

class ReportFirst : public QDialog {
 public:
  explicit ReportFirst(QWidget* parent = nullptr);

  QLabel* Label1;         // the heading
  QTableWidget* Grid3;    // the opening balance sheet
  QPushButton* Command2;  // "从初始化中提取数据"
  QPushButton* Command1;  // "确定"
  QPushButton* Command3;  // "取消"
  ui::GridAdapter* Grid3Adapter;

  const core::TextGrid& grid() const { return reports_.Grid3; }

 private:
  void Form_Load();
  void Grid3_Click();
  void Command1_Click();
  void Command2_Click();
  void recalculate();

  OpeningReports reports_;
};

}  // namespace setup
