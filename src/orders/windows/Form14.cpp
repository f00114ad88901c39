#include "orders/windows/Form14.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "orders/windows/ForecastPanel.h"
#include "orders/windows/GenerationPanel.h"
#include "orders/windows/ImportExportPanel.h"
#include "orders/windows/MarketOrderPanel.h"
#include "orders/windows/OrderCardPanel.h"
#include "state/ProgramState.h"
#include "ui/CaptionHover.h"
#include "ui/TaskWindow.h"
#include "ui/Text.h"
#include "ui/Widgets.h"

namespace orders {

namespace {

// The panel area: top 10, left 162, 855 pixels wide, as high as the main window.
constexpr int kPanelTop = 10;
constexpr int kPanelLeft = 162;
constexpr int kPanelWidth = 855;

const char* const kCaptions[Form14::kPanels] = {"市场预测", "订单生成",      "市场订单",
                                                "竞拍订单", "导入/导出订单", "卡片订单打印"};

// The hidden bidding order panel: an empty frame with its caption.
QWidget* emptyFrame(QWidget* parent, int k, const QString& caption) {
  auto* frame = new QWidget(parent);
  frame->setObjectName(QStringLiteral("Frame3_%1").arg(k));
  auto* title = ui::panelTitle(frame, caption);
  auto* layout = new QVBoxLayout(frame);
  layout->addWidget(title);
  layout->addStretch();
  return frame;
}

}  // namespace

Form14::Form14(QWidget* parent) : QWidget(parent) {
  ui::taskWindow(this, QStringLiteral("Form14"), QStringLiteral("订单管理"));
  // The year cap comes first: every panel works with the capped count.
  if (state::program().YearCount > kMaxYears) state::program().YearCount = kMaxYears;

  ui::watchBackground(this);
  for (int k = 0; k < kPanels; ++k) {
    Option1[k] =
        ui::button(this, QStringLiteral("Option1_%1").arg(k), ui::text(kCaptions[k]), QRect(14, 20 + k * 48, 134, 40));
    Option1[k]->setCheckable(true);
    Option1[k]->setAutoExclusive(true);
    ui::hoverCaption(Option1[k]);
    connect(Option1[k], &QPushButton::clicked, this, [this, k] { choosePanel(k); });
  }
  // The bidding orders are not offered: neither the button nor its panel is ever shown.
  Option1[3]->hide();
  for (int k = 4; k < kPanels; ++k) Option1[k]->move(14, 20 + (k - 1) * 48);

  forecast = new ForecastPanel(this);
  generation = new GenerationPanel(this);
  marketOrders = new MarketOrderPanel(this);
  importExport = new ImportExportPanel(this);
  cards = new OrderCardPanel(this);
  Frame3 = {forecast, generation, marketOrders, emptyFrame(this, 3, QStringLiteral("竞拍订单")), importExport, cards};
  for (auto* button : forecast->Option2) ui::hoverCaption(button);
  ui::watchBackground(forecast);
  // The market orders are loaded only when their panel is chosen (it loads them afresh each
  // time): the window opens on the forecast, and a large contest's grid costs memory.
  for (auto* frame : Frame3) frame->hide();
}

void Form14::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!event->spontaneous()) choosePanel(0);
}

void Form14::choosePanel(int k) {
  if (k < 0 || k >= kPanels || k == 3) return;
  for (auto* frame : Frame3) frame->hide();
  const int height = window()->height();
  Frame3[k]->setGeometry(kPanelLeft, kPanelTop, kPanelWidth, height);
  Frame3[k]->show();
  Option1[k]->setChecked(true);
  current_ = k;
  if (k == 0) {
    forecast->Option2[0]->setFocus();
    forecast->chooseMarket(0);
  } else if (k == 2) {
    marketOrders->open();
  }
}

}  // namespace orders
