#pragma once
// A strip of company chips saying at a glance who has handed in what this year: the code, a green
// chip with "广2" once the advertising is in (2: the second submission stamp), "报" once the
// reports are submitted. It reads again every few seconds through the source it is given, on a
// connection of its own, so it never runs inside an action of the window's connection.
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

namespace ui {

class SubmissionStrip : public QWidget {
 public:
  struct Chip {
    QString code;
    QString advertising;  // "" while nothing is in
    QString reports;      // "" while nothing is in
  };
  // What the strip shows; throwing or returning nothing leaves the chips as they were.
  using Source = std::function<std::vector<Chip>()>;

  static constexpr int kIntervalMilliseconds = 3000;

  // Chips are laid out `columns` to a row, as many rows as needed.
  SubmissionStrip(QWidget* parent, Source source, int columns);

  // Reads at once (the timer reads every kIntervalMilliseconds).
  void refresh();
  void setColumns(int columns);
  const std::vector<Chip>& chips() const { return chips_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Source source_;
  int columns_;
  QTimer timer_;
  bool reading_ = false;
  std::vector<Chip> chips_;
};

}  // namespace ui
