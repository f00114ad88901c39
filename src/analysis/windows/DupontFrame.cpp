/*
 * Lays out a fixed DuPont tree of 19 boxes on six levels and draws it in paintEvent: first the
 * connectors, then the gradient boxes with their captions, then the operators between siblings.
 * The constructor places one QLabel over the lower half of each box, keyed by the box's label
 * name. setTree fills each label from the DupontTree entry of that name and blanks it when no
 * entry exists. Branches refer to boxes by their index in boxes_, so reordering boxes_ means
 * renumbering branches_.
 */
#include "analysis/windows/DupontFrame.h"

#include <QPainter>
#include <QPainterPath>

#include "ui/Fonts.h"
#include "ui/Text.h"

namespace analysis {

namespace {

constexpr int kBoxWidth = 100;
constexpr int kBoxHeight = 50;
// Levels are 72 pixels apart: a 50-pixel box plus a 22-pixel gap that holds the connector bar.
constexpr int kLevelTop[] = {4, 76, 148, 220, 292, 364};

// boxAt(550, 0) is the rectangle from x 500, y 4, 100 wide and 50 high.
QRect boxAt(int centreX, int level) { return QRect(centreX - kBoxWidth / 2, kLevelTop[level], kBoxWidth, kBoxHeight); }

}  // namespace

DupontFrame::DupontFrame(QWidget* parent) : QFrame(parent) {
  setObjectName("Frame3");
  setFrameShape(QFrame::NoFrame);
  boxes_ = {
      {"L净资产收益率", "净资产收益率", boxAt(550, 0)},  // 0
      {"L总资产收益率", "总资产收益率", boxAt(480, 1)},  // 1
      {"L权益乘数", "权益乘数", boxAt(620, 1)},          // 2
      {"L销售净利率", "销售净利率", boxAt(310, 2)},      // 3
      {"L总资产周转率", "总资产周转率", boxAt(650, 2)},  // 4
      {"L净利", "净利", boxAt(250, 3)},                  // 5
      {"L销售收入", "销售收入", boxAt(370, 3)},          // 6
      {"L销售收入2", "销售收入", boxAt(560, 3)},         // 7
      {"L平均资产", "平均资产", boxAt(740, 3)},          // 8
      {"L销售收入3", "销售收入", boxAt(70, 4)},          // 9
      {"L销售成本", "销售成本", boxAt(190, 4)},          // 10
      {"L综合费用", "综合费用", boxAt(310, 4)},          // 11
      {"L折旧", "折旧", boxAt(430, 4)},                  // 12
      {"L利息", "利息", boxAt(550, 4)},                  // 13
      {"L流动资产", "流动资产", boxAt(680, 4)},          // 14
      {"L固定资产", "固定资产", boxAt(800, 4)},          // 15
      {"L现金", "现金", boxAt(560, 5)},                  // 16
      {"L应收账款", "应收账款", boxAt(680, 5)},          // 17
      {"L存货", "存货", boxAt(800, 5)},                  // 18
  };
  // Each branch lists its children left to right; paintEvent takes the first and last child as the
  // ends of the bar.
  branches_ = {
      {0, {1, 2}, QStringLiteral("×")},
      {1, {3, 4}, QStringLiteral("×")},
      {3, {5, 6}, QStringLiteral("÷")},
      {4, {7, 8}, QStringLiteral("÷")},
      {5, {9, 10, 11, 12, 13}, QStringLiteral("−")},
      {8, {14, 15}, QStringLiteral("+")},
      {14, {16, 17, 18}, QStringLiteral("+")},
  };
  for (const auto& box : boxes_) {
    auto* label = new QLabel(this);
    label->setObjectName(ui::text(box.label));
    label->setAlignment(Qt::AlignCenter);
    // The label covers the box's lower half with a 3-pixel inset. For level 0 that is y 29 with
    // height 22.
    label->setGeometry(box.rect.adjusted(3, kBoxHeight / 2, -3, -3));
    label->setStyleSheet(QStringLiteral("color: #0b3d91; font-weight: bold; background: transparent;"));
    labels_[ui::text(box.label)] = label;
  }
}

void DupontFrame::setTree(const DupontTree& tree) {
  for (auto& [name, label] : labels_) {
    // Names are looked up in the tree as UTF-8 text; a box without an entry shows nothing.
    auto it = tree.find(name.toStdString());
    label->setText(it == tree.end() ? QString() : ui::text(it->second));
  }
}

QLabel* DupontFrame::valueLabel(const QString& name) const {
  auto it = labels_.find(name);
  return it == labels_.end() ? nullptr : it->second;
}

void DupontFrame::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Connectors: down from the parent, across its children, down into each child.
  p.setPen(QPen(QColor(0x4a, 0x6f, 0xa5), 1.5));
  for (const auto& branch : branches_) {
    const QRect& parent = boxes_[branch.parent].rect;
    // The bar sits in the middle of the gap below the parent. For level 0, bottom() is 53 and (76
    // − 4 − 50) / 2 + 1 adds 12, so the bar is at y 65.
    const int barY = parent.bottom() + (kLevelTop[1] - kLevelTop[0] - kBoxHeight) / 2 + 1;
    const QRect& first = boxes_[branch.children.front()].rect;
    const QRect& last = boxes_[branch.children.back()].rect;
    p.drawLine(parent.center().x(), parent.bottom(), parent.center().x(), barY);
    // Taking the min and max with the parent's centre makes the bar reach the parent's drop line
    // even if the parent is not above its children.
    p.drawLine(std::min(first.center().x(), parent.center().x()), barY,
               std::max(last.center().x(), parent.center().x()), barY);
    for (int child : branch.children) {
      const QRect& r = boxes_[child].rect;
      p.drawLine(r.center().x(), barY, r.center().x(), r.top());
    }
  }
  // Boxes with their captions; the values are the labels on their lower half.
  const QFont caption = ui::boldFont(font());
  for (const auto& box : boxes_) {
    QLinearGradient fill(box.rect.topLeft(), box.rect.bottomLeft());
    fill.setColorAt(0, QColor(0xf4, 0xf8, 0xfd));
    fill.setColorAt(1, QColor(0xd6, 0xe4, 0xf5));
    p.setBrush(fill);
    p.setPen(QPen(QColor(0x4a, 0x6f, 0xa5), 1.2));
    p.drawRoundedRect(box.rect, 6, 6);
    p.setPen(QColor(QString::fromUtf8(ui::kHeadingColour)));
    p.setFont(caption);
    // The caption takes the upper half of the box, above the value label.
    p.drawText(box.rect.adjusted(2, 3, -2, -kBoxHeight / 2), Qt::AlignCenter, ui::text(box.caption));
  }
  // The operator between neighbouring children.
  p.setFont(ui::pointFont(font(), 13, true));
  p.setPen(QColor(0xc0, 0x30, 0x30));
  for (const auto& branch : branches_)
    for (size_t i = 0; i + 1 < branch.children.size(); ++i) {
      const QRect& a = boxes_[branch.children[i]].rect;
      const QRect& b = boxes_[branch.children[i + 1]].rect;
      // The gap runs from the right edge of one box to the left edge of the next. Boxes 9 and 10,
      // centred at 70 and 190, leave a 21-pixel gap from x 119.
      const QRect gap(a.right(), a.top(), b.left() - a.right(), kBoxHeight);
      p.drawText(gap, Qt::AlignCenter, branch.op);
    }
}

}  // namespace analysis
