#pragma once
// The shell's "open" action for links: a document with its program, a folder in the file
// browser, a web address in the browser. What cannot be opened is told to the teacher through the
// prompter; the result says whether it opened.
#include <filesystem>
#include <string>

class QWidget;

namespace ui {

bool openLocal(QWidget* parent, const std::filesystem::path& path);
bool openAddress(QWidget* parent, const std::string& address);

}  // namespace ui
