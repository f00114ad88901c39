#pragma once
// The DuPont tree: boxes joined by lines, with the operator between siblings, drawn by the frame
// itself, and one value label on each box (object names L净资产收益率 … L存货).
#include <QFrame>
#include <QLabel>
#include <map>
#include <vector>

#include "analysis/Dupont.h"

namespace analysis {

class DupontFrame : public QFrame {
 public:
  explicit DupontFrame(QWidget* parent = nullptr);
  void setTree(const DupontTree& tree);
  QLabel* valueLabel(const QString& name) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Box {
    const char* label;
    const char* caption;
    QRect rect;
  };
  struct Branch {
    int parent;
    std::vector<int> children;
    QString op;  // drawn between neighbouring children
  };
  std::vector<Box> boxes_;
  std::vector<Branch> branches_;
  std::map<QString, QLabel*> labels_;
};

}  // namespace analysis
