#pragma once
// The help panel on the right of the toolbar: the upper area opens the vendor's web site, the
// lower one the feedback window.
#include <QWidget>

namespace ui {
class ClickableLabel;
}

namespace shell {

class ucHelp : public QWidget {
 public:
  explicit ucHelp(QWidget* parent = nullptr);

  // The texts handed on to the feedback window.
  void setTexts(const QString& edition, const QString& version, const QString& schoolName);

  ui::ClickableLabel* upperArea;
  ui::ClickableLabel* lowerArea;

  void upperArea_Click();
  void lowerArea_Click();

 private:
  QString edition_;
  QString version_;
  QString schoolName_;
};

}  // namespace shell
