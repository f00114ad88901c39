#pragma once
// Our texts are UTF-8 std::string (logic, database); the widgets take QString.
#include <QString>
#include <filesystem>
#include <string>

namespace ui {

inline QString text(const std::string& utf8) { return QString::fromStdString(utf8); }
inline QString text(const char* utf8) { return QString::fromUtf8(utf8); }
inline QString text(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

}  // namespace ui
