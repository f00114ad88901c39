#pragma once
#include <string>
#include <string_view>

namespace core {

// The text without the given characters at either end (blanks, tabs and line ends by default).
std::string trim(std::string_view text, std::string_view characters = " \t\r\n");

}  // namespace core
