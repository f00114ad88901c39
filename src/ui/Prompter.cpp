#include "ui/Prompter.h"

#include <QFileDialog>
#include <QMessageBox>

namespace ui {

namespace {
Prompter* current = nullptr;
}

Prompter& prompter() {
  static QtPrompter qtPrompter;
  return current ? *current : qtPrompter;
}

void setPrompter(Prompter* p) { current = p; }

void QtPrompter::message(QWidget* parent, const QString& text, Icon icon, const QString& title) {
  QMessageBox box(parent);
  box.setWindowTitle(title);
  box.setText(text);
  switch (icon) {
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
  }
  box.setStandardButtons(QMessageBox::Ok);
  box.setButtonText(QMessageBox::Ok, QStringLiteral("确定"));
  box.exec();
}

bool QtPrompter::question(QWidget* parent, const QString& text, const QString& title) {
  QMessageBox box(parent);
  box.setWindowTitle(title);
  box.setText(text);
  box.setIcon(QMessageBox::Question);
  box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
  box.setButtonText(QMessageBox::Yes, QStringLiteral("是"));
  box.setButtonText(QMessageBox::No, QStringLiteral("否"));
  return box.exec() == QMessageBox::Yes;
}

QString QtPrompter::openFile(QWidget* parent, const QString& folder, const QString& filter) {
  return QFileDialog::getOpenFileName(parent, QStringLiteral("打开"), folder, filter);
}

QString QtPrompter::saveFile(QWidget* parent, const QString& folder, const QString& proposedName) {
  return QFileDialog::getSaveFileName(parent, QStringLiteral("另存为"), folder + "/" + proposedName);
}

void ScriptedPrompter::message(QWidget*, const QString& text, Icon icon, const QString& title) {
  shown.push_back({title, text, icon});
}

bool ScriptedPrompter::question(QWidget*, const QString& text, const QString&) {
  questions.push_back(text);
  if (answers.empty()) return false;
  bool answer = answers.front();
  answers.pop_front();
  return answer;
}

QString ScriptedPrompter::openFile(QWidget*, const QString&, const QString&) {
  if (files.empty()) return {};
  QString f = files.front();
  files.pop_front();
  return f;
}

QString ScriptedPrompter::saveFile(QWidget*, const QString&, const QString&) {
  if (files.empty()) return {};
  QString f = files.front();
  files.pop_front();
  return f;
}

}  // namespace ui
