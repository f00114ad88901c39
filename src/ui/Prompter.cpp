/*
 * Implements the prompter with Qt message boxes and file dialogs, and picks which prompter the
 * windows get. prompter() returns the one given to setPrompter, or else one QtPrompter kept for
 * the program's lifetime. Each dialog is parented through dialogParent and runs modally. Message
 * boxes get Chinese button labels and a bottom spacer that keeps them at least kMinimumWidth wide.
 */
#include "ui/Prompter.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QUrl>
#include <algorithm>

#include "ui/TaskZoom.h"

namespace ui {

namespace {

// Set by setPrompter; null means the built-in QtPrompter answers.
Prompter* current = nullptr;

// A message box sizes itself to its text; a spacer across the bottom of its grid keeps it wide
// enough for the title bar.
void keepTitleWhole(QMessageBox& box) {
  // Only a grid layout gets the spacer; it goes in a new last row spanning every column, adding
  // width but no height.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(QtPrompter::kMinimumWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

Prompter& prompter() {
  static QtPrompter qtPrompter;
  // The fallback is built on first use; setting null returns to it.
  return current ? *current : qtPrompter;
}

// Only the pointer is kept, so the prompter set must outlive its use or be unset.
void setPrompter(Prompter* p) { current = p; }

void QtPrompter::message(QWidget* parent, const QString& text, Icon icon, const QString& title) {
  QMessageBox box(dialogParent(parent));
  box.setWindowTitle(title);
  box.setText(text);
  switch (icon) {
    case Icon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case Icon::Exclamation:
      box.setIcon(QMessageBox::Warning);
      break;
    case Icon::Critical:
      box.setIcon(QMessageBox::Critical);
      break;
    case Icon::None:
      box.setIcon(QMessageBox::NoIcon);
      break;
  }
  box.setStandardButtons(QMessageBox::Ok);
  box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
  keepTitleWhole(box);
  box.exec();
}

bool QtPrompter::question(QWidget* parent, const QString& text, const QString& title) {
  QMessageBox box(dialogParent(parent));
  box.setWindowTitle(title);
  box.setText(text);
  box.setIcon(QMessageBox::Question);
  box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
  box.button(QMessageBox::Yes)->setText(QStringLiteral("是"));
  box.button(QMessageBox::No)->setText(QStringLiteral("否"));
  keepTitleWhole(box);
  return box.exec() == QMessageBox::Yes;
}

QString QtPrompter::openFile(QWidget* parent, const QString& folder, const QString& filter) {
  return QFileDialog::getOpenFileName(dialogParent(parent), QStringLiteral("打开"), folder, filter);
}

QString QtPrompter::openFileWithPlaces(QWidget* parent, const QString& folder, const QStringList& places) {
  QFileDialog dialog(dialogParent(parent), QStringLiteral("打开"), folder);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::DontUseNativeDialog);  // the side list is the dialog's own
  QList<QUrl> side = dialog.sidebarUrls();
  for (const QString& place : places) {
    const QUrl url = QUrl::fromLocalFile(place);
    // A place already in the side list is not added twice.
    if (!side.contains(url)) side << url;
  }
  dialog.setSidebarUrls(side);
  // Cancelling, or accepting with nothing selected, gives the empty string that means cancelled.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

QString QtPrompter::askPath(QWidget* parent, const QString& caption, const QString& initial) {
  QInputDialog dialog(dialogParent(parent));
  dialog.setWindowTitle(QStringLiteral("zorada"));
  dialog.setLabelText(caption);
  dialog.setTextValue(initial);
  // Widens the box to at least 520 pixels for long paths; a wider box keeps its width.
  dialog.resize(std::max(dialog.width(), 520), dialog.height());
  if (dialog.exec() != QDialog::Accepted) return {};
  // Surrounding spaces are dropped from the typed path.
  return dialog.textValue().trimmed();
}

QString QtPrompter::saveFile(QWidget* parent, const QString& folder, const QString& proposedName) {
  return QFileDialog::getSaveFileName(dialogParent(parent), QStringLiteral("另存为"), folder + "/" + proposedName);
}

QString QtPrompter::saveFileAs(QWidget* parent, const QString& folder, const QString& proposedName,
                               const QString& filter) {
  // "XLSX|*.xlsx|CSV|*.csv" becomes Qt's "XLSX (*.xlsx);;CSV (*.csv)".
  QStringList parts = filter.split('|');
  QStringList filters;
  // Parts are read in pairs; a trailing description with no pattern is dropped, so
  // "XLSX|*.xlsx|CSV" gives only "XLSX (*.xlsx)".
  for (int i = 0; i + 1 < parts.size(); i += 2) filters << parts[i] + " (" + parts[i + 1] + ")";
  return QFileDialog::getSaveFileName(dialogParent(parent), QStringLiteral("另存为"), folder + "/" + proposedName,
                                      filters.join(";;"));
}

}  // namespace ui
