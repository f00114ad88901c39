#pragma once
// The generation panel of the order window (Frame3(1), "订单生成"): the percentage tables and
// spreads of a run, "自动生单 " replacing all market orders by orders drawn from the forecast,
// and the progress of the run.
#include <QWidget>
#include <array>
#include <memory>

#include "core/Random.h"
#include "orders/GenerationInputs.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace orders {

class GenerationPanel : public QWidget {
 public:
  explicit GenerationPanel(QWidget* parent = nullptr);

  std::array<QLineEdit*, 7> deliveryBoxes;  // Text13 .. Text19
  std::array<QLineEdit*, 5> termBoxes;      // Text20, Text23, Text22, Text11, Text12
  std::array<QLineEdit*, 9> Text21;         // ISO9000 per year
  std::array<QLineEdit*, 9> Text25;         // ISO14000 per year
  QCheckBox* Check8;                        // "要求满足大于平均单价"
  QComboBox* Combo18;                       // 量差
  QComboBox* Combo17;                       // 价差
  QPushButton* Command1;                    // "自动生单"
  QProgressBar* PB1;                        // the progress
  QLabel* Label96;                          // what is being generated

  // The draws of the next runs (a clock-seeded generator unless set).
  void useRandom(std::unique_ptr<core::Random> random) { random_ = std::move(random); }
  GenerationInputs inputs() const;
  bool running() const { return running_; }

 private:
  void run();
  void setRunning(bool on);
  void clearProgress();

  std::unique_ptr<core::Random> random_;
  bool running_ = false;
};

}  // namespace orders
