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

// Reads a whole GBK file as UTF-8 lines. A line ends with CR LF, LF or CR alone; a last line
// without an end counts. Throws FileError for a file that cannot be read, a UTF-8 file (it says
// so: GBK decoding would turn its Chinese text into other characters), text that is not GBK and
// a NUL byte (naming its line).
std::vector<std::string> readGbkLines(const std::filesystem::path& path);

// True for text that starts with the UTF-8 byte order mark, or that has bytes beyond ASCII and
// is valid UTF-8 throughout (real GBK text with Chinese characters practically never is).
bool looksLikeUtf8(const std::string& bytes);
// Writes UTF-8 lines as GBK, each ended by CR LF. Writes to a temporary file first and moves it
// into place, so a failed write leaves an existing file as it was.
void writeGbkLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

}  // namespace core
