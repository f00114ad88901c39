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

  QLabel* Label1;
  QTableWidget* Grid3;
  QPushButton* Command2;
  QPushButton* Command1;
  QPushButton* Command3;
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
