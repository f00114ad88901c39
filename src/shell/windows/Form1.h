#pragma once
// The main window: picture toolbar, one task window at a time, status line.
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>

class QLabel;

namespace ui {
class ClickableLabel;
class TaskZoom;
}  // namespace ui

namespace shell {

class ucHelp;

class Form1 : public QMainWindow {
 public:
  explicit Form1(QWidget* parent = nullptr);
  ~Form1() override;

  static constexpr int EntryCount = 7;

  // Closes the task window shown so far and opens entry index (0 the home page) fresh, filling
  // the area between the toolbar and the status line.
  void ShowTaskWindow(int index);

  int currentIndex() const { return current_; }
  QWidget* taskWindow() const { return task_; }
  QWidget* taskArea() const { return area_; }
  const ui::TaskZoom& zoom() const { return *zoom_; }

  QWidget* toolbar;
  std::array<ui::ClickableLabel*, EntryCount> Image1;  // normal pictures
  std::array<ui::ClickableLabel*, EntryCount> Image2;  // highlighted pictures, on top
  ucHelp* help;
  QWidget* footBar;
  QLabel* Label1;  // the status line

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void highlight(int index);
  void hoverEntry(int index);
  void clearHover();

  QWidget* area_;
  std::unique_ptr<ui::TaskZoom> zoom_;  // the task window grows with an enlarged main window
  QPointer<QWidget> task_;
  int current_ = 0;
  bool hover_ = false;  // a hover highlight may be showing
};

}  // namespace shell
