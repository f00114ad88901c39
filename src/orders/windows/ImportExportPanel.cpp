#include "orders/windows/ImportExportPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "orders/ManualPlayExport.h"
#include "orders/OrderFile.h"
#include "state/ProgramState.h"
#include "ui/BusyCursor.h"
#include "ui/Prompter.h"
#include "ui/Text.h"
#include "ui/Widgets.h"

namespace orders {

namespace {

// Only the order file's own format is offered.
QComboBox* formatBox(const QString& name) {
  auto* box = new QComboBox;
  box->setObjectName(name);
  box->addItem(QStringLiteral("*.CSV(CSV文件)"));
  box->setEnabled(false);
  return box;
}

QLineEdit* fileBox(const QString& name) {
  auto* edit = new QLineEdit;
  edit->setObjectName(name);
  edit->setReadOnly(true);
  edit->setMinimumWidth(480);
  return edit;
}

QCheckBox* forecastBox(const QString& name) {
  auto* check = new QCheckBox(QStringLiteral("包含市场预测"));
  check->setObjectName(name);
  check->setChecked(true);
  return check;
}

QPushButton* actionButton(const QString& name, const QString& caption) {
  auto* button = new QPushButton(caption);
  button->setObjectName(name);
  button->setAutoDefault(false);
  button->setMinimumSize(140, 32);
  return button;
}

std::filesystem::path pathOf(const QString& name) { return std::filesystem::path(name.toStdString()); }

// The error's description, then the action's own message.
QString failure(const std::exception& error, const char* message) {
  return ui::text(error.what()) + QStringLiteral("\n") + ui::text(message);
}

}  // namespace

ImportExportPanel::ImportExportPanel(QWidget* parent) : QWidget(parent) {
  setObjectName("Frame3_4");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ui::panelTitle(this, QStringLiteral("导入/导出订单")));

  auto* in = new QGroupBox(QStringLiteral("引入订单"), this);
  auto* inLayout = new QGridLayout(in);
  V订单文件格式 = formatBox("V订单文件格式");
  Text6 = fileBox("Text6");
  Check3 = forecastBox("Check3");
  ImportButton = actionButton("ImportButton", QStringLiteral("引入数据"));
  inLayout->addWidget(new QLabel(QStringLiteral("文件格式")), 0, 0);
  inLayout->addWidget(V订单文件格式, 0, 1, Qt::AlignLeft);
  inLayout->addWidget(new QLabel(QStringLiteral("引入文件")), 1, 0);
  inLayout->addWidget(Text6, 1, 1);
  inLayout->addWidget(Check3, 2, 1);
  auto* inButtons = new QHBoxLayout;
  inButtons->addWidget(ImportButton);
  inButtons->addStretch();
  inLayout->addLayout(inButtons, 3, 1);
  layout->addWidget(in);

  auto* out = new QGroupBox(QStringLiteral("导出订单"), this);
  auto* outLayout = new QGridLayout(out);
  Combo5 = formatBox("Combo5");
  Text8 = fileBox("Text8");
  Check4 = forecastBox("Check4");
  ExportButton = actionButton("ExportButton", QStringLiteral("导出数据"));
  ManualExportButton = actionButton("ManualExportButton", QStringLiteral("导出手工4.0订单"));
  outLayout->addWidget(new QLabel(QStringLiteral("文件格式")), 0, 0);
  outLayout->addWidget(Combo5, 0, 1, Qt::AlignLeft);
  outLayout->addWidget(new QLabel(QStringLiteral("导出文件")), 1, 0);
  outLayout->addWidget(Text8, 1, 1);
  outLayout->addWidget(Check4, 2, 1);
  auto* outButtons = new QHBoxLayout;
  outButtons->addWidget(ExportButton);
  outButtons->addWidget(ManualExportButton);
  outButtons->addStretch();
  outLayout->addLayout(outButtons, 3, 1);
  layout->addWidget(out);
  layout->addStretch();

  connect(ImportButton, &QPushButton::clicked, this, [this] { importOrders(); });
  connect(ExportButton, &QPushButton::clicked, this, [this] { exportOrders(); });
  connect(ManualExportButton, &QPushButton::clicked, this, [this] { exportManualPlay(); });
}

void ImportExportPanel::importOrders() {
  const QString chosen = ui::prompter().openFile(this, QDir::homePath(), QStringLiteral("CSV (*.csv)"));
  Text6->setText(chosen);
  if (chosen.isEmpty()) return;
  ImportButton->setEnabled(false);
  try {
    ui::BusyCursor busy;
    // All or nothing: a file that cannot be imported changes no table.
    importOrderFile(state::program().connection(), pathOf(chosen), state::program().YearCount, Check3->isChecked());
  } catch (const std::exception& e) {
    ImportButton->setEnabled(true);
    ui::prompter().message(this, failure(e, kImportFailed), ui::Icon::Information);
    return;
  }
  ImportButton->setEnabled(true);
  ui::prompter().message(this, ui::text(kOrdersImported), ui::Icon::Information);
}

QString ImportExportPanel::chooseTarget(const QString& proposed, const QString& filter, const QString& suffix) {
  Text8->clear();
  // Only a cancelled dialog stops: accepting the proposed name unchanged exports to it.
  QString chosen = ui::prompter().saveFileAs(this, QDir::homePath(), proposed, filter);
  if (chosen.isEmpty()) return {};
  if (!chosen.endsWith(suffix, Qt::CaseInsensitive)) chosen += suffix;
  Text8->setText(chosen);
  return chosen;
}

void ImportExportPanel::exportOrders() {
  const auto& program = state::program();
  const QString chosen = chooseTarget(ui::text(defaultOrderFileName(program.YearCount, program.CompanyCount)),
                                      QStringLiteral("CSV|*.csv"), QStringLiteral(".csv"));
  if (chosen.isEmpty()) return;
  ExportButton->setEnabled(false);
  try {
    ui::BusyCursor busy;
    writeOrderFile(state::program().connection(), pathOf(chosen), program.CompanyCount, Check4->isChecked());
  } catch (const std::exception& e) {
    ui::prompter().message(this, failure(e, kExportFailed), ui::Icon::Information);
    ExportButton->setEnabled(true);
    return;
  }
  ExportButton->setEnabled(true);
  ui::prompter().message(this, ui::text(kOrdersExported), ui::Icon::Information);
}

void ImportExportPanel::exportManualPlay() {
  const auto& program = state::program();
  const QString chosen = chooseTarget(ui::text(defaultManualPlayFileName(program.YearCount, program.CompanyCount)),
                                      QStringLiteral("XLSX|*.xlsx"), QStringLiteral(".xlsx"));
  if (chosen.isEmpty()) return;
  ManualExportButton->setEnabled(false);
  try {
    ui::BusyCursor busy;
    exportManualPlayOrders(state::program().connection(), program.programFolder / kManualPlayTemplate, pathOf(chosen));
  } catch (const std::exception& e) {
    ui::prompter().message(this, failure(e, kExportFailed), ui::Icon::Information);
    ManualExportButton->setEnabled(true);
    return;
  }
  ManualExportButton->setEnabled(true);
  ui::prompter().message(this, ui::text(kOrdersExported), ui::Icon::Information);
}

}  // namespace orders
