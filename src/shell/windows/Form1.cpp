/*
 * The main window: a picture toolbar of seven entries across the top, a task area in the middle
 * and a status line at the foot. Each entry has two pictures at one place: the plain one is always
 * shown, and the highlight is shown over it for the chosen entry and the one under the mouse.
 * Clicking a highlight opens that entry's task window in the task area, replacing the previous
 * one. TaskZoom scales the task area, the bars grow with the window, and the status line reports a
 * statement waiting for a database lock.
 */
#include "shell/windows/Form1.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "shell/windows/frmEx.h"
#include "shell/windows/ucHelp.h"
#include "state/ProgramState.h"
#include "ui/ClickableLabel.h"
#include "ui/DatabaseWait.h"
#include "ui/MemoryRelease.h"
#include "ui/Pictures.h"
#include "ui/TaskWindow.h"
#include "ui/TaskZoom.h"
#include "ui/Text.h"
#include "ui/Widgets.h"
#include "ui/WindowRegistry.h"

namespace shell {

namespace {

constexpr int kWidth = ui::kTaskAreaWidth;  // the smallest size, within a screen of 1024 × 768
// 11000 / 15 is 733 in integer division.
constexpr int kHeight = 11000 / 15;
constexpr int kToolbarHeight = 80;
constexpr int kFootHeight = 28;
// The assertion holds only when kTaskAreaHeight is 733 - 80 - 28 = 625.
static_assert(kWidth == ui::kTaskAreaWidth && kHeight - kToolbarHeight - kFootHeight == ui::kTaskAreaHeight);

// Names of the toolbar entries, the captions of task windows that are not installed.
const char* const kEntryNames[Form1::EntryCount] = {"首页",     "订单管理",     "广告录入", "订单分配",
                                                    "报表申报", "年度经营结果", "数据分析"};

QWidget* pictureBar(QWidget* parent, const char* name, const QString& picture, int y, int height) {
  auto* bar = new QWidget(parent);
  bar->setObjectName(name);
  bar->setGeometry(0, y, kWidth, height);
  QPixmap pixmap = ui::picture(picture);
  QPalette p = bar->palette();
  // A missing picture leaves a solid dark blue background, so the bar stays visible.
  if (pixmap.isNull())
    p.setColor(QPalette::Window, QColor(0x17, 0x43, 0x74));
  else
    p.setBrush(QPalette::Window, pixmap);
  bar->setPalette(p);
  bar->setAutoFillBackground(true);
  return bar;
}

// A task window that is not installed: an empty page with the entry's name.
QWidget* placeholder(int index, QWidget* parent) {
  auto* page = new QWidget(parent);
  page->setWindowTitle(ui::text(kEntryNames[index]));
  QLabel* caption = ui::label(page, {}, page->windowTitle(), {});
  caption->setAlignment(Qt::AlignCenter);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(caption);
  return page;
}

}  // namespace

Form1::Form1(QWidget* parent) : QMainWindow(parent) {
  setObjectName("Form1");
  setWindowTitle(QStringLiteral("VUDevuvero"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  // The maximize button is added after the custom hint flags, which otherwise leave it out.
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  // The teacher may enlarge the window on a larger screen; the task area grows with it.
  setMinimumSize(kWidth, kHeight);
  resize(kWidth, kHeight);

  auto* client = new QWidget(this);
  setCentralWidget(client);

  toolbar = pictureBar(client, "toolbar", "top.gif", 0, kToolbarHeight);
  toolbar->setMouseTracking(true);
  toolbar->installEventFilter(this);
  for (int i = 0; i < EntryCount; ++i) {
    // Entries sit 100 pixels apart from x = 8 and are centred vertically at (80 - 72) / 2 = 4;
    // entry 6 spans x 608 to 704.
    QRect place(8 + i * 100, (kToolbarHeight - 72) / 2, 96, 72);
    Image1[i] = ui::image(toolbar, QStringLiteral("Image1_%1").arg(i), place, QStringLiteral("%1-1.gif").arg(i));
    Image2[i] = ui::image(toolbar, QStringLiteral("Image2_%1").arg(i), place, QStringLiteral("%1.gif").arg(i));
    // Image2 takes Image1's geometry, so the highlight covers the plain picture exactly, whatever
    // size ui::image gave it.
    Image2[i]->setGeometry(Image1[i]->geometry());
    Image2[i]->hide();
    // Entering is taken from the plain picture, and leaving and clicking from the highlight,
    // because once shown the highlight lies on top under the mouse.
    connect(Image1[i], &ui::ClickableLabel::entered, this, [this, i] { hoverEntry(i); });
    connect(Image2[i], &ui::ClickableLabel::left, this, [this] { clearHover(); });
    connect(Image2[i], &ui::ClickableLabel::clicked, this, [this, i] { ShowTaskWindow(i); });
  }
  help = new ucHelp(toolbar);
  // The help box is right-aligned with an 8-pixel margin; resizeEvent moves it again.
  help->move(kWidth - help->width() - 8, 0);
  help->setTexts(ui::text(state::Edition), ui::text(state::AppVersion), ui::text(state::program().settings.schoolName));

  area_ = new QWidget(client);
  area_->setObjectName("taskArea");
  zoom_ = std::make_unique<ui::TaskZoom>(area_);
  area_->setGeometry(0, kToolbarHeight, kWidth, kHeight - kToolbarHeight - kFootHeight);

  footBar = pictureBar(client, "footBar", "foot.jpg", kHeight - kFootHeight, kFootHeight);
  Label1 = ui::label(footBar, "Label1",
                     QStringLiteral("手工版 应用程序版本：") + ui::text(state::AppVersion) +
                         QStringLiteral(" 数据库版本：") + ui::text(state::AppVersion),
                     QRect(12, 0, kWidth - 24, kFootHeight));
  // A statement waiting for another program's lock says so on the status line.
  ui::installDatabaseWait([this, normal = Label1->text()](const QString& waiting) {
    // The text from construction is kept in the lambda, so an empty message restores it.
    Label1->setText(waiting.isEmpty() ? normal : waiting);
  });

  // The first entry is shown at once, so task_ is set from construction on.
  ShowTaskWindow(0);
}

void Form1::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // The layout never shrinks below the design size, even if the central widget reports less.
  const int width = std::max(kWidth, centralWidget()->width());
  const int height = std::max(kHeight, centralWidget()->height());
  toolbar->setGeometry(0, 0, width, kToolbarHeight);
  help->move(width - help->width() - 8, 0);
  area_->setGeometry(0, kToolbarHeight, width, height - kToolbarHeight - kFootHeight);
  footBar->setGeometry(0, height - kFootHeight, width, kFootHeight);
  Label1->setGeometry(12, 0, width - 24, kFootHeight);
  // The current task window is placed again for the new area size.
  if (task_) zoom_->place(task_);
}

Form1::~Form1() {
  // The task window is handed back from the zoom before the main window goes.
  if (task_) zoom_->release(task_);
  // The status-line callback captures this window, so it is removed here.
  ui::removeDatabaseWait();
}

void Form1::ShowTaskWindow(int index) {
  // An index out of range is ignored, and the current window stays.
  if (index < 0 || index >= EntryCount) return;
  if (task_) {
    QWidget* old = task_;
    task_ = nullptr;
    zoom_->release(old);
    old->close();
    old->hide();
    ui::releaseMemoryWhenDestroyed(old);
    old->deleteLater();
  }
  // Entry 0 is always frmEx; other entries come from ui::createTaskWindow, and a null result gets
  // a captioned placeholder.
  QWidget* window = index == 0 ? new frmEx(area_) : ui::createTaskWindow(index, area_);
  if (!window) window = placeholder(index, area_);
  zoom_->place(window);
  task_ = window;
  current_ = index;
  highlight(index);
  // hover_ is set so that the next entry the mouse enters first resets the highlights to the
  // chosen one.
  hover_ = true;
}

void Form1::highlight(int index) {
  // Exactly one highlight shows, that of index.
  for (int i = 0; i < EntryCount; ++i) Image2[i]->setVisible(i == index);
}

// The mouse came onto entry i: its highlight shows over it, and a highlight left from before (the
// entry chosen last, or one the mouse crossed without touching the background) goes.
void Form1::hoverEntry(int i) {
  // Example: with current_ at 2, entering entry 4 straight from entry 3 calls highlight(2), which
  // removes 3's highlight, then shows 4's, leaving 2 and 4 lit.
  if (hover_) highlight(current_);
  Image2[i]->show();
  hover_ = true;
}

void Form1::clearHover() {
  // There is nothing to clear when no hover highlight has been shown since the last reset.
  if (!hover_) return;
  highlight(current_);
  hover_ = false;
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
  // The mouse over the toolbar's own background (not over an entry), or off the toolbar.
  if (watched == toolbar) {
    if (event->type() == QEvent::Leave) clearHover();
    // childAt returns null over the bar's own background; a move over a picture or the help box
    // keeps the hover.
    if (event->type() == QEvent::MouseMove && !toolbar->childAt(static_cast<QMouseEvent*>(event)->position().toPoint()))
      clearHover();
  }
  // The filter never consumes the event, so the toolbar still handles it as usual.
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace shell
