/*
 * Builds the import/export panel and runs its three actions: importing an order file, exporting
 * the orders to CSV, and exporting the manual-play workbook. Every action body runs through
 * runWithButton, which disables the clicked button and shows the busy cursor while the work runs,
 * re-enables the button afterwards and turns a std::exception into one message. An import asks for
 * a file, counts the taken orders and asks for confirmation when there are any, then imports. Both
 * exports go through exportFile, which gets the target from chooseTarget and shows the success
 * message only when the write returned. The two file boxes only display the chosen paths.
 */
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
#include "orders/TakenOrders.h"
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
  // Disabled with its single item, so the box shows the format but offers no choice.
  box->setEnabled(false);
  return box;
}

QLineEdit* fileBox(const QString& name) {
  auto* edit = new QLineEdit;
  edit->setObjectName(name);
  // Read-only: only the file dialogs fill it.
  edit->setReadOnly(true);
  edit->setMinimumWidth(480);
  return edit;
}

QCheckBox* forecastBox(const QString& name) {
  auto* check = new QCheckBox(QStringLiteral("包含市场预测"));
  check->setObjectName(name);
  // Ticked by default. The import reads Check3 and the CSV export reads Check4 at the moment the
  // work runs.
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

// QString::toStdString yields UTF-8 bytes, and the path is built from that narrow string.
std::filesystem::path pathOf(const QString& name) { return std::filesystem::path(name.toStdString()); }

// The error's description, then the action's own message.
QString failure(const std::exception& error, const char* message) {
  // For example, an error whose what() is "X" with kImportFailed gives "X", a line break, then the
  // import failure text.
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
  // The box takes the dialog's result even when it is empty, so a cancelled dialog also clears the
  // previous path.
  Text6->setText(chosen);
  if (chosen.isEmpty()) return;
  // The file replaces every market order, those companies have taken too: only if the teacher says so.
  int taken = 0;
  // The count runs under runWithButton, so a database error shows kImportFailed and ends the
  // import before any question is asked.
  if (!runWithButton(ImportButton, kImportFailed, [&] { taken = takenOrderCount(state::program().connection()); }))
    return;
  // The question appears only when at least one order is taken; answering no leaves every table as
  // it was.
  if (taken > 0 && !ui::prompter().question(this, ui::text(replaceTakenOrdersQuestion(taken)))) return;
  // All or nothing: a file that cannot be imported changes no table.
  const bool imported = runWithButton(ImportButton, kImportFailed, [&] {
    // The year count and the forecast box are passed on, so they are read only after the
    // confirmation.
    importOrderFile(state::program().connection(), pathOf(chosen), state::program().YearCount, Check3->isChecked());
  });
  if (imported) ui::prompter().message(this, ui::text(kOrdersImported), ui::Icon::Information);
}

bool ImportExportPanel::runWithButton(QPushButton* button, const char* failureMessage,
                                      const std::function<void()>& action) {
  button->setEnabled(false);
  try {
    // Scoped inside the try: a throw unwinds it before the catch runs, so the normal cursor is
    // back before the message box appears.
    ui::BusyCursor busy;
    action();
  } catch (const std::exception& e) {
    // Re-enabled on the failure path too, before the message, so a failed action can be retried.
    button->setEnabled(true);
    ui::prompter().message(this, failure(e, failureMessage), ui::Icon::Information);
    return false;
  }
  button->setEnabled(true);
  return true;
}

QString ImportExportPanel::chooseTarget(const QString& proposed, const QString& filter, const QString& suffix) {
  // Cleared first, so a cancelled dialog leaves the box empty rather than showing an earlier
  // target.
  Text8->clear();
  // Only a cancelled dialog stops: accepting the proposed name unchanged exports to it.
  QString chosen = ui::prompter().saveFileAs(this, QDir::homePath(), proposed, filter);
  if (chosen.isEmpty()) return {};
  // The check ignores case: "orders" becomes "orders.csv", while "A.CSV" stays as it is.
  if (!chosen.endsWith(suffix, Qt::CaseInsensitive)) chosen += suffix;
  Text8->setText(chosen);
  return chosen;
}

void ImportExportPanel::exportFile(QPushButton* button, const std::string& proposed, const QString& filter,
                                   const QString& suffix,
                                   const std::function<void(const std::filesystem::path&)>& write) {
  const QString chosen = chooseTarget(ui::text(proposed), filter, suffix);
  if (chosen.isEmpty()) return;
  // The success message appears only when the write returned; a failure has already shown
  // kExportFailed inside runWithButton.
  if (runWithButton(button, kExportFailed, [&] { write(pathOf(chosen)); }))
    ui::prompter().message(this, ui::text(kOrdersExported), ui::Icon::Information);
}

void ImportExportPanel::exportOrders() {
  auto& program = state::program();
  // The proposed name comes from the program's year and company counts; the dialog still lets the
  // user change it.
  exportFile(ExportButton, defaultOrderFileName(program.YearCount, program.CompanyCount), QStringLiteral("CSV|*.csv"),
             QStringLiteral(".csv"), [&](const std::filesystem::path& target) {
               // Check4 is read when the write runs, after the dialog has closed.
               writeOrderFile(program.connection(), target, program.CompanyCount, Check4->isChecked());
             });
}

void ImportExportPanel::exportManualPlay() {
  auto& program = state::program();
  exportFile(ManualExportButton, defaultManualPlayFileName(program.YearCount, program.CompanyCount),
             QStringLiteral("XLSX|*.xlsx"), QStringLiteral(".xlsx"), [&](const std::filesystem::path& target) {
               // The workbook template is looked up as kManualPlayTemplate inside the program
               // folder.
               exportManualPlayOrders(program.connection(), program.programFolder / kManualPlayTemplate, target);
             });
}

}  // namespace orders
