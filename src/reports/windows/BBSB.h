#pragma once
// Report declaration: the chosen company's expense statement, profit statement and balance sheet
// of the current year, typed in or filled from the database, saved provisionally (refused once the
// reports are locked) or submitted after the balance check. Toolbar entry 4 of the main window.
#include <QWidget>
#include <array>

#include "reports/ReportDeclaration.h"

class QButtonGroup;
class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

namespace ui {
class GridAdapter;
}

namespace reports {

class BBSB : public QWidget {
 public:
  static constexpr int kCompanyButtons = 16;
  static constexpr int kReports = 3;

  explicit BBSB(QWidget* parent = nullptr);

  QLabel* Label1;                                     // the title
  std::array<QPushButton*, kCompanyButtons> Option1;  // the companies
  QWidget* reportStrip;                               // holds the report buttons
  std::array<QPushButton*, kReports> Option2;         // the three reports
  std::array<QFrame*, kReports> Frame1;               // the frame of each report
  QTableWidget* Grid1;                                // 综合费用表
  QTableWidget* Grid2;                                // 利润表
  QTableWidget* Grid3;                                // 资产负债表
  ui::GridAdapter* Grid1Adapter;
  ui::GridAdapter* Grid2Adapter;
  ui::GridAdapter* Grid3Adapter;
  QPushButton* Command4;  // 自动获取
  QPushButton* Command1;  // 暂时保存
  QPushButton* Command2;  // 提 交
  QPushButton* Command3;  // 强行提交, shown and disabled

  const ReportDeclaration& declaration() const { return declaration_; }

  void Option1_Click(int index);
  void Option2_Click(int index);
  void Command4_Click();
  void Command1_Click();
  void Command2_Click();

 private:
  void recalculate();
  void showGrids();
  void commitEdits();
  void Grid3_CurrentCellChanged(int row, int column);
  void showDatabaseError(const QString& action, const std::exception& error);

  ReportDeclaration declaration_;
  QButtonGroup* companies_;
  QButtonGroup* reportButtons_;
  // A company whose reports did not load cannot be saved: its stored rows would be replaced by
  // the blank grids.
  bool loaded_ = false;
};

}  // namespace reports
