/*
 * Collects the order generation inputs from text boxes, two editable combos and a checkbox, then
 * runs OrderGenerator on the program's connection. run() converts the inputs to settings and asks
 * for confirmation when taken orders would be replaced. It disables the controls, reports progress
 * through a callback, and restores the controls on every way out. The progress bar and its label
 * stay enabled throughout and are cleared after a failed run.
 */
#include "orders/windows/GenerationPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "core/Refusal.h"
#include "orders/OrderGenerator.h"
#include "orders/TakenOrders.h"
#include "state/ProgramState.h"
#include "ui/Prompter.h"
#include "ui/Text.h"
#include "ui/Widgets.h"

namespace orders {

namespace {

QLineEdit* box(QGridLayout* layout, int row, int column, const QString& caption, const QString& name,
               const std::string& value) {
  // Each label goes in the given column and its edit in the next, so every box takes two grid
  // columns.
  auto* edit = new QLineEdit(ui::text(value));
  edit->setObjectName(name);
  edit->setFixedWidth(60);
  layout->addWidget(new QLabel(caption), row, column);
  layout->addWidget(edit, row, column + 1);
  return edit;
}

QComboBox* combo(const QString& name, const char* const* items, size_t count, const std::string& value) {
  auto* c = new QComboBox;
  c->setObjectName(name);
  c->setEditable(true);      // typed values besides the list
  c->setCompleter(nullptr);  // a typed "0" stays "0" instead of completing to a listed value
  for (size_t i = 0; i < count; ++i) c->addItem(ui::text(items[i]));
  c->setEditText(ui::text(value));
  c->setFixedWidth(80);
  return c;
}

// Takes the raw text. Checking it is left to settings().
std::string textOf(const QLineEdit* edit) { return edit->text().toStdString(); }

}  // namespace

// One clock-seeded generator of random numbers belongs to the panel and is reused by every run.
GenerationPanel::GenerationPanel(QWidget* parent) : QWidget(parent), random_(std::make_unique<core::ClockRandom>()) {
  setObjectName("Frame3_1");
  // Each control starts from the default inputs, which inputs() later reads back as typed.
  const GenerationInputs defaults = GenerationInputs::defaults();

  auto* delivery = new QGroupBox(QStringLiteral("交货时间分布控制"), this);
  delivery->setGeometry(0, 0, 250, 270);
  auto* deliveryLayout = new QGridLayout(delivery);
  const char* deliveryCaptions[] = {"1季度", "2季度", "3季度", "4季度", "1-2季度", "1-3季度", "全年"};
  for (int i = 0; i < 7; ++i)
    deliveryBoxes[i] = box(deliveryLayout, i, 0, ui::text(deliveryCaptions[i]), QStringLiteral("Text%1").arg(13 + i),
                           defaults.delivery[i]);

  auto* terms = new QGroupBox(QStringLiteral("账期分布控制"), this);
  terms->setGeometry(265, 0, 250, 270);
  auto* termLayout = new QGridLayout(terms);
  const int termNumbers[] = {20, 23, 22, 11, 12};
  for (int i = 0; i < 5; ++i)
    termBoxes[i] = box(termLayout, i, 0, QStringLiteral("%1账期").arg(i), QStringLiteral("Text%1").arg(termNumbers[i]),
                       defaults.paymentTerms[i]);
  Combo18 = combo("Combo18", kQuantitySpreads.data(), kQuantitySpreads.size(), defaults.quantitySpread);
  Combo17 = combo("Combo17", kPriceSpreads.data(), kPriceSpreads.size(), defaults.priceSpread);
  termLayout->addWidget(new QLabel(QStringLiteral("量差")), 5, 0);
  termLayout->addWidget(Combo18, 5, 1);
  termLayout->addWidget(new QLabel(QStringLiteral("价差")), 6, 0);
  termLayout->addWidget(Combo17, 6, 1);

  auto* iso = new QGroupBox(QStringLiteral("ISO分布控制（占当年总体百分比）"), this);
  iso->setGeometry(530, 0, 325, 400);
  auto* isoLayout = new QGridLayout(iso);
  for (int y = 0; y < 9; ++y) {
    // Each of the nine years has its quality certification box in columns 0–1 and its environment
    // certification box in columns 2–3.
    Text21[y] = box(isoLayout, y, 0, QStringLiteral("%1年质量认证").arg(y + 1), QStringLiteral("Text21_%1").arg(y),
                    defaults.iso9000[y]);
    Text25[y] = box(isoLayout, y, 2, QStringLiteral("%1年环境认证").arg(y + 1), QStringLiteral("Text25_%1").arg(y),
                    defaults.iso14000[y]);
  }
  Check8 = new QCheckBox(QStringLiteral("要求满足大于平均单价"));
  Check8->setObjectName("Check8");
  Check8->setChecked(defaults.certificationAboveMeanPrice);
  // The checkbox spans all four columns under the year rows.
  isoLayout->addWidget(Check8, 9, 0, 1, 4);

  Command1 = ui::button(this, "Command1", QStringLiteral("自动生单 "), QRect(0, 290, 160, 36));
  PB1 = new QProgressBar(this);
  PB1->setObjectName("PB1");
  PB1->setGeometry(0, 340, 515, 24);
  // A range of 0 to 1 at value 0 shows an empty bar until the first progress report sets the real
  // range.
  PB1->setRange(0, 1);
  PB1->setValue(0);
  Label96 = ui::label(this, "Label96", {}, QRect(0, 370, 515, 24));

  connect(Command1, &QPushButton::clicked, this, [this] { run(); });
}

GenerationInputs GenerationPanel::inputs() const {
  // Only copies text and state. Nothing is checked until settings() is called in run().
  GenerationInputs in;
  for (int i = 0; i < 7; ++i) in.delivery[i] = textOf(deliveryBoxes[i]);
  for (int i = 0; i < 5; ++i) in.paymentTerms[i] = textOf(termBoxes[i]);
  for (int y = 0; y < 9; ++y) {
    in.iso9000[y] = textOf(Text21[y]);
    in.iso14000[y] = textOf(Text25[y]);
  }
  in.certificationAboveMeanPrice = Check8->isChecked();
  in.quantitySpread = Combo18->currentText().toStdString();
  in.priceSpread = Combo17->currentText().toStdString();
  return in;
}

// The panel's controls stay disabled while a run goes on, so a second press cannot start a
// second run on top of it.
void GenerationPanel::setRunning(bool on) {
  running_ = on;
  // findChildren() searches recursively, so the boxes inside the group boxes are disabled too.
  for (auto* child : findChildren<QWidget*>())
    if (child != PB1 && child != Label96) child->setEnabled(!on);
}

void GenerationPanel::run() {
  // Ignores a press that arrives while a run is already going on.
  if (running_) return;
  GenerationSettings settings;
  try {
    // Inputs are converted and the teacher is asked before anything changes. A refusal shows as
    // information, and any other failure as a warning.
    settings = inputs().settings();
    // Orders companies have taken are replaced too: only after the teacher says so.
    const int taken = takenOrderCount(state::program().connection());
    // Declining returns without touching the controls or the orders.
    if (taken > 0 && !ui::prompter().question(this, ui::text(replaceTakenOrdersQuestion(taken)))) return;
  } catch (const core::Refusal& e) {
    ui::prompter().message(this, ui::text(e.what()), ui::Icon::Information);
    return;
  } catch (const std::exception& e) {
    ui::prompter().message(this, QStringLiteral("订单未生成，原有订单未改变：") + ui::text(e.what()),
                           ui::Icon::Exclamation);
    return;
  }
  // The previous run's bar and label are cleared before the new run starts.
  clearProgress();
  setRunning(true);
  try {
    OrderGenerator generator(state::program().connection(), *random_);
    generator.setProgress([this](const GenerationProgress& progress) {
      // The range is set on each report, since the row count comes from the generator.
      PB1->setRange(0, progress.rowCount);
      PB1->setValue(progress.row);
      Label96->setText(ui::text(progress.label));
      // The progress shows; the teacher's input waits until the run is over.
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    generator.run(settings);
  } catch (const core::Refusal& e) {
    // Controls are enabled again before the message, so the panel is usable once it closes.
    setRunning(false);
    clearProgress();  // a refused run leaves no progress that looks like a finished one
    ui::prompter().message(this, ui::text(e.what()), ui::Icon::Information);
    return;
  } catch (const std::exception& e) {
    setRunning(false);
    clearProgress();
    ui::prompter().message(this, QStringLiteral("订单未生成，原有订单未改变：") + ui::text(e.what()),
                           ui::Icon::Exclamation);
    return;
  }
  // Fills the bar on success even if the last report stopped short of the row count.
  PB1->setValue(PB1->maximum());
  setRunning(false);
  ui::prompter().message(this, ui::text(OrderGenerator::kDoneMessage), ui::Icon::Information);
}

void GenerationPanel::clearProgress() {
  // reset() rewinds the bar so it shows no progress.
  PB1->reset();
  Label96->clear();
}

}  // namespace orders
