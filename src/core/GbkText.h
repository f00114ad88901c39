#pragma once
// Text files in the GBK encoding with CR LF line ends, as the order files are written.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace core {

struct FileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Converts between UTF-8 (the program's text) and GBK. Throws FileError for text that cannot
// be converted.
std::string utf8ToGbk(const std::string& utf8);
std::string gbkToUtf8(const std::string& gbk);

// Reads a whole GBK file as UTF-8 lines (CR LF or LF ends; a last line without an end counts).
std::vector<std::string> readGbkLines(const std::filesystem::path& path);
// Writes UTF-8 lines as GBK, each ended by CR LF. Writes to a temporary file first and moves it
// into place, so a failed write leaves an existing file as it was.
void writeGbkLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

}  // namespace core
