#pragma once
// What the whole program looks like before the first window opens: Qt's own dialogs and standard
// buttons in Chinese, password boxes masked with "*".
class QApplication;

namespace ui {

// Loads Qt's Chinese translations (false when they are not installed: the dialogs then stay in
// English) and installs the program's style.
bool prepareApplication(QApplication& app);

}  // namespace ui
