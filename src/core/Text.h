#pragma once
#include <string>
#include <string_view>

namespace core {

// The text without the given characters at either end (blanks, tabs and line ends by default).
std::string trim(std::string_view text, std::string_view characters = " \t\r\n");

// The text with the letters a to z in upper case; every other byte (UTF-8 included) unchanged.
std::string asciiUpper(std::string text);

}  // namespace core
