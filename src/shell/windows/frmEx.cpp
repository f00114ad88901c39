/*
 * Builds the teacher's home page and loads it in order: document list, backup status, login time,
 * score rules, then the stored contest year. The six year buttons form an exclusive group whose
 * ids 0 to 5 go to Option1_Click. That method records the choice in program state and copies the
 * current year into a hidden box. Documents are the entries of the program's Files folder, drawn
 * as icon and link rows that BuildFileList tears down and rebuilds, also after each upload. The
 * backup, password and contest-size links open modal dialogs.
 */
#include "shell/windows/frmEx.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <chrono>
#include <filesystem>

#include "core/DateText.h"
#include "scoring/分数规则.h"
#include "shell/BackupStatus.h"
#include "shell/HomePage.h"
#include "shell/windows/Form10.h"
#include "shell/windows/Form12.h"
#include "state/ProgramState.h"
#include "ui/ClickableLabel.h"
#include "ui/Fonts.h"
#include "ui/HoverLink.h"
#include "ui/Open.h"
#include "ui/Pictures.h"
#include "ui/Prompter.h"
#include "ui/TaskWindow.h"
#include "ui/Text.h"
#include "ui/Widgets.h"
#include "ui/WindowRegistry.h"

namespace fs = std::filesystem;

namespace shell {

using ui::label;
using ui::link;
using ui::text;

namespace {

// Documents, the help file and the upload target all live in Files beside the program.
fs::path filesFolder() { return state::program().programFolder / "Files"; }

}  // namespace

frmEx::frmEx(QWidget* parent) : QWidget(parent) {
  ui::taskWindow(this, QStringLiteral("frmEx"), QString(), QStringLiteral("zjb.gif"));

  // Greeting and login time, in the band at the top.
  Label2 = label(this, "Label2", QStringLiteral("欢迎使用 VUDevuvero"), QRect(32, 14, 600, 36));
  ui::setHeadingLook(Label2, 18);
  Label7 = label(this, "Label7", QString(), QRect(34, 56, 600, 22));
  Label7->setStyleSheet(QStringLiteral("color: #3a5578;"));

  // Contest year.
  QLabel* heading = label(this, {}, QStringLiteral("当前经营年度："), QRect(32, 111, 108, 32));
  ui::setHeadingLook(heading);
  years_ = new QButtonGroup(this);
  years_->setExclusive(true);
  // Buttons step 72 px from x = 140, so the sixth, k = 5, starts at 500 and ends at 566.
  for (int k = 0; k < 6; ++k) {
    QPushButton* b = ui::button(this, QStringLiteral("Option1_%1").arg(k), QStringLiteral("第%1年").arg(k + 1),
                                QRect(140 + k * 72, 110, 66, 32));
    b->setCheckable(true);
    b->setCursor(ui::handCursor());
    b->setStyleSheet(
        QStringLiteral("QPushButton { color: #1c3e6d; border: 1px solid #7f9fc6; border-radius: 4px;"
                       " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f6f9fd, stop:1 #d2e0f0); }"
                       "QPushButton:checked { color: white; border-color: #1f4f8a;"
                       " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #5596dc, stop:1 #2b62a6); }"));
    years_->addButton(b, k);
    Option1[k] = b;
  }
  // The group id is the button index k, not the year, so 第1年 arrives as 0.
  connect(years_, &QButtonGroup::idClicked, this, [this](int k) { Option1_Click(k); });
  Text1 = new QLineEdit(this);
  Text1->setObjectName("Text1");
  Text1->hide();

  // Help and its text.
  Image2 = ui::image(this, "Image2", QRect(32, 172, 140, 40), "button0.gif");
  // Hovering swaps the help button's picture, and leaving restores it.
  connect(Image2, &ui::ClickableLabel::entered, this, [this] { Image2->setPicture(ui::picture("button1.gif")); });
  connect(Image2, &ui::ClickableLabel::left, this, [this] { Image2->setPicture(ui::picture("button0.gif")); });
  connect(Image2, &ui::ClickableLabel::clicked, this, [this] { ui::openLocal(this, filesFolder() / "Help.doc"); });
  Label8 = label(this, "Label8", QStringLiteral("操作手册能够让您更好地体验沙盘教学,常用工具及资料让教学更便捷."),
                 QRect(184, 172, 400, 40));
  Label8->setWordWrap(true);
  Label8->setStyleSheet(QStringLiteral("color: #3a5578;"));

  // Maintenance links.
  heading = label(this, {}, QStringLiteral("系统管理："), QRect(32, 248, 100, 22));
  ui::setHeadingLook(heading);
  Label9 = link(this, "Label9", QStringLiteral("数据备份"), QPoint(140, 250));
  Label10 = link(this, "Label10", QStringLiteral("修改登录密码"), QPoint(220, 250));
  Label11 = link(this, "Label11", QStringLiteral("赛场规模"), QPoint(330, 250));
  connect(Label9, &ui::HoverLink::clicked, this, [this] {
    Form10 backup(this);
    backup.exec();
    // Refreshed after the dialog closes, whether or not a backup was written.
    Label4->setText(text(BackupStatusText(state::program().backupFolder)));
  });
  connect(Label10, &ui::HoverLink::clicked, this, [this] {
    Form12 password(this);
    password.exec();
  });
  connect(Label11, &ui::HoverLink::clicked, this, [this] {
    // The window is looked up by name; when none opens, a message is shown instead.
    if (!ui::openDialog(QStringLiteral("sysini0_主界面"), this))
      ui::prompter().message(this, QStringLiteral("系统初始化窗口不可用"), ui::Icon::Information);
  });

  // Documents and tools, top right.
  heading = label(this, {}, QStringLiteral("常用工具及资料"), QRect(640, 108, 140, 24));
  ui::setHeadingLook(heading);
  Image3 = ui::image(this, "Image3", QRect(800, 104, 100, 32), "upload.gif");
  connect(Image3, &ui::ClickableLabel::clicked, this, [this] { Image3_Click(); });
  Label6 = link(this, "Label6", QStringLiteral("查看详情"), QPoint(930, 112));
  connect(Label6, &ui::HoverLink::clicked, this, [this] { ui::openLocal(this, filesFolder()); });
  fileArea_ = new QWidget(this);
  // A height of 16 × 24 = 384 px holds sixteen rows at the 24 px step BuildFileList uses.
  fileArea_->setGeometry(640, 146, 370, 16 * 24);

  // Backup status, bottom line.
  Label4 = label(this, "Label4", QString(), QRect(32, 584, 330, 22));
  Label5 = link(this, "Label5", QStringLiteral("查看详情"), QPoint(370, 586));
  connect(Label5, &ui::HoverLink::clicked, this, [this] { ui::openLocal(this, state::program().DataPath); });

  // Load.
  BuildFileList();
  Label4->setText(text(BackupStatusText(state::program().backupFolder)));
  Label7->setText(QStringLiteral("教师管理 用户登录时间：") +
                  text(core::chineseDateTime(std::chrono::system_clock::now())));
  // The score rules and the year are loaded apart, so a fault in one leaves the other working.
  try {
    scoring::scoreRules().规则初始化(state::program().connection());
  } catch (const std::exception& e) {
    ui::prompter().message(this, text(e.what()), ui::Icon::Information);
  }
  try {
    int button = storedYearButton(state::program().connection());
    // Checking a button from code emits no click, so the choice is applied by calling
    // Option1_Click directly.
    Option1[button]->setChecked(true);
    Option1_Click(button);
  } catch (const std::exception& e) {
    ui::prompter().message(this, text(e.what()), ui::Icon::Information);
  }
}

void frmEx::Option1_Click(int index) {
  try {
    // If storing the year throws, its error is shown and the hidden box keeps its previous year.
    chooseYear(state::program().connection(), state::program(), index);
    Text1->setText(text(state::program().CurrentYear));
  } catch (const std::exception& e) {
    ui::prompter().message(this, text(e.what()), ui::Icon::Information);
  }
}

void frmEx::BuildFileList() {
  // Old rows are deleted and both lists emptied first, so a rebuild never leaves stale links or
  // continues their numbering.
  qDeleteAll(fileLinks);
  qDeleteAll(fileIcons);
  fileLinks.clear();
  fileIcons.clear();
  DocumentList list = documentList(filesFolder());
  int y = 0;
  for (const auto& entry : list.entries) {
    // Numbering follows the list's size, so the first row is FileIcon1 and FileLink1.
    int number = static_cast<int>(fileLinks.size()) + 1;
    QLabel* icon = label(fileArea_, QStringLiteral("FileIcon%1").arg(number), {}, QRect(0, y + 2, 16, 16));
    // The icon's name is kept as a property beside the pixmap drawn from it.
    icon->setProperty("picture", text(entry.icon));
    icon->setPixmap(ui::picture(text(entry.icon)));
    auto* fileLink = link(fileArea_, QStringLiteral("FileLink%1").arg(number), text(entry.caption),
                          QRect(22, y, fileArea_->width() - 22, 20));
    fs::path file = filesFolder() / entry.fileName;
    // The path is captured by value, so each link keeps its own file after the loop moves on.
    connect(fileLink, &ui::HoverLink::clicked, this, [this, file] { ui::openLocal(this, file); });
    // Widgets added to an already visible parent stay hidden until shown, which matters on every
    // rebuild after an upload.
    icon->show();
    fileLink->show();
    fileIcons.push_back(icon);
    fileLinks.push_back(fileLink);
    // 360 twips at 15 per pixel puts each row 24 px below the last.
    y += 360 / 15;
  }
  // Rows read before a listing error are still drawn, and the error is reported after them.
  if (!list.error.empty()) ui::prompter().message(this, text(list.error), ui::Icon::Information);
}

void frmEx::Image3_Click() {
  QString chosen = ui::prompter().openFile(this, text(filesFolder()));
  if (chosen.isEmpty()) return;
  fs::path source = chosen.toStdString();
  // Only a name already present in Files asks to replace; a no there ends the upload with nothing
  // copied.
  if (uploadReplacesFile(source, filesFolder()) &&
      !ui::prompter().question(this,
                               QStringLiteral("资料中已有文件“%1”，是否替换？").arg(text(source.filename().string()))))
    return;
  try {
    uploadDocument(source, filesFolder());
  } catch (const std::exception& e) {
    ui::prompter().message(this, QStringLiteral("文件上传失败：") + text(e.what()), ui::Icon::Information);
    return;
  }
  // The list is rebuilt only after a successful copy, so a failed upload leaves it as it was.
  BuildFileList();
}

}  // namespace shell
