/*
 * Builds the order card panel: three pick-lists for year, market and product, each starting with
 * an empty item, and the print button. filter() reads the three current texts into a CardFilter.
 * exportCards asks for a workbook name, adds .xlsx when it is missing, and writes the cards from
 * the template in the program folder with the button disabled and the busy cursor shown. A failure
 * shows the error text followed by kCardsFailed; a success shows kCardsExported and then offers to
 * open the file.
 */
#include "orders/windows/OrderCardPanel.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

#include "core/Codes.h"
#include "state/ProgramState.h"
#include "ui/BusyCursor.h"
#include "ui/Open.h"
#include "ui/Prompter.h"
#include "ui/Text.h"
#include "ui/Widgets.h"

namespace orders {

namespace {

// A pick-list whose first item is empty: no restriction.
QComboBox* filterBox(const QString& name, const QStringList& items) {
  auto* box = new QComboBox;
  box->setObjectName(name);
  // The empty first item is selected when the box is created, so no filter restricts until one is
  // chosen.
  box->addItem(QString());
  box->addItems(items);
  box->setMinimumWidth(110);
  return box;
}

std::string chosen(const QComboBox* box) { return box->currentText().toStdString(); }

}  // namespace

OrderCardPanel::OrderCardPanel(QWidget* parent) : QWidget(parent) {
  setObjectName("Frame3_5");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ui::panelTitle(this, QStringLiteral("卡片订单打印，导出")));

  QStringList markets;
  // The market names are taken from core::markets() in the order that function returns them.
  for (const auto& market : core::markets()) markets << ui::text(market.name);
  Combo16 = filterBox("Combo16", {"1", "2", "3", "4", "5", "6"});
  Combo15 = filterBox("Combo15", markets);
  Combo19 = filterBox("Combo19", {"P1", "P2", "P3", "P4"});
  Command8 = new QPushButton(QStringLiteral("卡片订单打印"));
  Command8->setObjectName("Command8");
  Command8->setAutoDefault(false);
  Command8->setMinimumSize(140, 32);

  auto* filters = new QGridLayout;
  filters->addWidget(new QLabel(QStringLiteral("年度")), 0, 0);
  filters->addWidget(Combo16, 0, 1);
  filters->addWidget(new QLabel(QStringLiteral("市场")), 1, 0);
  filters->addWidget(Combo15, 1, 1);
  filters->addWidget(new QLabel(QStringLiteral("产品")), 2, 0);
  filters->addWidget(Combo19, 2, 1);
  filters->addWidget(Command8, 3, 1);
  filters->setColumnStretch(2, 1);
  layout->addLayout(filters);
  layout->addStretch();

  connect(Command8, &QPushButton::clicked, this, [this] { exportCards(); });
}

CardFilter OrderCardPanel::filter() const { return {chosen(Combo16), chosen(Combo15), chosen(Combo19)}; }

void OrderCardPanel::exportCards() {
  // No name is proposed; the dialog starts in the home folder.
  QString target = ui::prompter().saveFileAs(this, QDir::homePath(), QString(), QStringLiteral("XLSX|*.xlsx"));
  if (target.isEmpty()) return;
  // The check ignores case: "cards" becomes "cards.xlsx", while "Cards.XLSX" stays as it is.
  if (!target.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) target += QStringLiteral(".xlsx");
  const std::filesystem::path path(target.toStdString());
  Command8->setEnabled(false);
  try {
    // Scoped inside the try, so a throw restores the cursor before the error message is shown.
    ui::BusyCursor busy;
    exportOrderCards(state::program().connection(), filter(), state::program().programFolder / kCardTemplate, path);
  } catch (const std::exception& e) {
    Command8->setEnabled(true);
    ui::prompter().message(this, ui::text(e.what()) + QStringLiteral("\n") + ui::text(kCardsFailed),
                           ui::Icon::Critical);
    return;
  }
  Command8->setEnabled(true);
  ui::prompter().message(this, ui::text(kCardsExported), ui::Icon::None);
  // The file is opened only when the user answers yes; otherwise the export simply ends.
  if (ui::prompter().question(this, QStringLiteral("是否打开导出的卡片订单？"))) ui::openLocal(this, path);
}

}  // namespace orders
