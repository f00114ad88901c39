/*
 * Stands in for the dialogs of the window tests. Each call records what it was given in the public
 * vectors and takes its answer from the front of a queue, so answers are used in the order the
 * calls arrive. Messages are only recorded.
 */
#include "support/ScriptedPrompter.h"

namespace ui {

void ScriptedPrompter::message(QWidget*, const QString& text, Icon icon, const QString& title) {
  shown.push_back({title, text, icon});
}

bool ScriptedPrompter::question(QWidget*, const QString& text, const QString&) {
  questions.push_back(text);
  // With no answer queued, the question reads as No.
  if (answers.empty()) return false;
  bool answer = answers.front();
  answers.pop_front();
  return answer;
}

QString ScriptedPrompter::openFile(QWidget*, const QString& folder, const QString&) {
  folders.push_back(folder);
  return nextFile();
}

// Only this dialog fills `places`. If openFile is also called, `places` and `folders` no longer
// share indices.
QString ScriptedPrompter::openFileWithPlaces(QWidget*, const QString& folder, const QStringList& sideFolders) {
  folders.push_back(folder);
  places.push_back(sideFolders);
  return nextFile();
}

QString ScriptedPrompter::askPath(QWidget*, const QString&, const QString& initial) {
  folders.push_back(initial);
  return nextFile();
}

QString ScriptedPrompter::saveFile(QWidget*, const QString& folder, const QString&) {
  folders.push_back(folder);
  return nextFile();
}

// One `files` queue answers openFile, openFileWithPlaces, saveFile and askPath in call order. An
// empty queue gives an empty string, which reads as a cancelled dialog.
QString ScriptedPrompter::nextFile() {
  if (files.empty()) return {};
  QString f = files.front();
  files.pop_front();
  return f;
}

// The texts only, in the order they were shown.
std::vector<QString> ScriptedPrompter::shownTexts() const {
  std::vector<QString> out;
  for (const auto& s : shown) out.push_back(s.text);
  return out;
}

}  // namespace ui
