/*
 * Collects the contest size (number of companies, years and opening cash), with a startup-mode box
 * that swaps the cash between two preset values. Opening the window loads the stored settings. 确定
 * checks them, asks for confirmation, runs the initialization and then, for sizes that have a
 * ready-made order file, offers to import it. The 期初报表设置 link opens ReportFirst modally and
 * afterwards reads back the opening cash it may have saved.
 */
#include "setup/windows/sysini0_主界面.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "setup/SystemInitialization.h"
#include "setup/windows/ReportFirst.h"
#include "state/ProgramState.h"
#include "ui/BusyCursor.h"
#include "ui/Fonts.h"
#include "ui/HoverLink.h"
#include "ui/Prompter.h"
#include "ui/TaskZoom.h"
#include "ui/Text.h"
#include "ui/Widgets.h"

namespace setup {

using ui::label;
using ui::text;

namespace {

// Editable so that a count missing from the list can be typed; NoInsert keeps typed values out of
// the list.
QComboBox* combo(QWidget* parent, const char* name, QRect geometry) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->setEditable(true);
  c->setInsertPolicy(QComboBox::NoInsert);
  c->setGeometry(geometry);
  return c;
}

// A value found in the list is selected; any other value is shown as typed text, so an unusual
// stored count still appears.
void showIn(QComboBox* box, const std::string& value) {
  int index = box->findText(text(value));
  if (index >= 0)
    box->setCurrentIndex(index);
  else
    box->setEditText(text(value));
}

}  // namespace

sysini0_主界面::sysini0_主界面(QWidget* parent) : QDialog(parent) {
  setObjectName("sysini0_主界面");
  setWindowTitle(QStringLiteral("系统初始化"));
  ui::keepOutOfTaskZoom(this);
  setFixedSize(440, 330);

  Label8 = label(this, "Label8", QStringLiteral("系统初始化"), QRect(30, 20, 380, 32));
  Label8->setFont(ui::boldFont(Label8->font(), 6));
  Label9 = label(this, "Label9", QStringLiteral("赛场规模"), QRect(40, 70, 200, 22));
  Label9->setFont(ui::boldFont(Label9->font()));

  Label14 = label(this, "Label14", QStringLiteral("企业数量："), QRect(70, 106, 90, 24));
  Combo1 = combo(this, "Combo1", QRect(160, 104, 90, 26));
  Label12 = label(this, "Label12", QStringLiteral("个"), QRect(258, 106, 30, 24));
  Label10 = label(this, "Label10", QStringLiteral("经营时间："), QRect(70, 142, 90, 24));
  Combo2 = combo(this, "Combo2", QRect(160, 140, 90, 26));
  Label13 = label(this, "Label13", QStringLiteral("年"), QRect(258, 142, 30, 24));

  CheckBox1 = new QCheckBox(QStringLiteral("创业模式"), this);
  CheckBox1->setObjectName("CheckBox1");
  CheckBox1->setGeometry(70, 178, 120, 24);
  Label2 = label(this, "Label2", QStringLiteral("现金："), QRect(70, 214, 90, 24));
  Text1 = new QLineEdit(this);
  Text1->setObjectName("Text1");
  Text1->setGeometry(160, 212, 90, 26);

  Label11 = ui::link(this, "Label11", QStringLiteral("期初报表设置"), QRect(70, 270, 110, 24));
  Command1 = ui::button(this, "Command1", QStringLiteral("确定"), QRect(300, 266, 90, 32));

  connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1_Click(); });
  connect(Label11, &ui::HoverLink::clicked, this, [this] { Label11_MouseUp(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

  Form_Load();
}

void sysini0_主界面::Form_Load() {
  // Years offer only 6, filled before the load so that the list exists even when loading fails and
  // the method returns early.
  Combo2->clear();
  Combo2->addItem(QStringLiteral("6"));
  LoadedSettings loaded;
  try {
    loaded = loadSettings(state::program().connection(), state::program());
  } catch (const std::exception& e) {
    ui::prompter().message(this, text(e.what()), ui::Icon::Exclamation);
    return;
  }
  Combo1->clear();
  for (const auto& choice : loaded.companyChoices) Combo1->addItem(text(choice));
  showIn(Combo1, loaded.companies);
  showIn(Combo2, loaded.years);
  // Ticking the box here does not run its click: the stored cash is what the window shows.
  CheckBox1->setChecked(loaded.startupMode);
  Text1->setText(text(loaded.cash));
}

// Ticking gives kStartupCash ("65") and clearing gives kStandardCash ("20"), replacing whatever
// was typed.
void sysini0_主界面::CheckBox1_Click() { Text1->setText(text(CheckBox1->isChecked() ? kStartupCash : kStandardCash)); }

void sysini0_主界面::Label11_MouseUp() {
  {
    // Scoped so the reports dialog is gone before reloadCash reads the cash it may have saved.
    ReportFirst reports(this);
    reports.exec();
  }
  reloadCash();
}

void sysini0_主界面::reloadCash() {
  try {
    // Text1 is left unchanged when no opening funds are stored.
    if (auto funds = openingFunds(state::program().connection())) Text1->setText(text(funds->cash));
  } catch (const std::exception& e) {
    ui::prompter().message(this, text(e.what()), ui::Icon::Exclamation);
  }
}

void sysini0_主界面::Command1_Click() {
  SizeSettings settings{Combo1->currentText().toStdString(), Combo2->currentText().toStdString(),
                        Text1->text().toStdString(), CheckBox1->isChecked()};
  // The refusal comes before the question, so invalid settings never reach the confirmation or the
  // database.
  std::string refusal = checkSettings(settings);
  if (!refusal.empty()) {
    ui::prompter().message(this, text(refusal), ui::Icon::Information);
    return;
  }
  if (!ui::prompter().question(this, QStringLiteral("你确定要进行赛场规模重新设定吗？"))) return;

  auto& state = state::program();
  // Disabled while the run and the import proceed, so a second click cannot start another run;
  // every exit below enables it again.
  Command1->setEnabled(false);
  try {
    // The busy cursor lives inside the try, so it is restored before any message box appears.
    ui::BusyCursor busy;
    runInitialization(state.connection(), state, settings);
  } catch (const std::exception& e) {
    Command1->setEnabled(true);
    ui::prompter().message(this, QStringLiteral("赛场规模设置失败: ") + text(e.what()), ui::Icon::Exclamation);
    return;
  }

  // CompanyCount is read after runInitialization has set it, so the offer follows the new size.
  if (offersOrderImport(state.CompanyCount)) {
    // Declining ends here without the completion message, although the contest is already set up.
    if (!ui::prompter().question(this, text(importQuestion(state.CompanyCount)))) {
      Command1->setEnabled(true);
      return;
    }
    try {
      ui::BusyCursor busy;
      importReadyMadeOrders(state.connection(), state);
    } catch (const std::exception& e) {
      // The contest is set up; only the ready-made forecast and orders are missing.
      ui::prompter().message(this, text(importFailure(readyMadeOrderFile(state), e.what())), ui::Icon::Exclamation);
    }
  }
  ui::prompter().message(this, QStringLiteral("企业规模设置完毕"), ui::Icon::Information);
  Command1->setEnabled(true);
}

}  // namespace setup
