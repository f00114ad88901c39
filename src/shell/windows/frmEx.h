#pragma once
// The home page: greeting, the contest year, teaching documents and tools, backup status, and
// the links to backup, password change and contest size.
#include <QWidget>
#include <array>
#include <vector>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class ClickableLabel;
class HoverLink;
}  // namespace ui

namespace shell {

class frmEx : public QWidget {
 public:
  explicit frmEx(QWidget* parent = nullptr);

  QLabel* Label2;                       // greeting
  QLabel* Label7;                       // login time
  QLabel* Label4;                       // backup status
  QLabel* Label8;                       // the help text beside the help button
  std::array<QPushButton*, 6> Option1;  // 第1年 .. 第6年
  QLineEdit* Text1;                     // the chosen year, hidden
  ui::ClickableLabel* Image2;           // help button
  ui::ClickableLabel* Image3;           // upload
  ui::HoverLink* Label6;                // documents folder
  ui::HoverLink* Label5;                // data folder
  ui::HoverLink* Label9;                // 数据备份
  ui::HoverLink* Label10;               // 修改登录密码
  ui::HoverLink* Label11;               // 赛场规模
  // The document list: link and icon of each entry, numbered from 1 as FileLink1, FileIcon1.
  std::vector<ui::HoverLink*> fileLinks;
  std::vector<QLabel*> fileIcons;

  void Option1_Click(int index);
  void BuildFileList();
  void Image3_Click();

 private:
  QWidget* fileArea_;
  QButtonGroup* years_;
};

}  // namespace shell
