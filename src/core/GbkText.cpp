/*
 * Converts text between UTF-8 and GBK with iconv and reads and writes GBK line files. Reading
 * loads the whole file, rejects content that looksLikeUtf8 accepts, decodes it once and then
 * splits lines, checking each for NUL. Writing encodes all lines together and writes them to a
 * .tmp file before renaming it over the target.
 */
#include "core/GbkText.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace core {

namespace {

// Opens a new iconv descriptor on every call and closes it on every exit path. The output buffer
// starts at twice the input size plus 16 bytes and doubles whenever iconv reports E2BIG.
std::string convert(const std::string& input, const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) throw FileError(std::string("iconv: ") + std::strerror(errno));
  std::string out(input.size() * 2 + 16, '\0');
  char* in = const_cast<char*>(input.data());
  size_t inLeft = input.size();
  char* dst = out.data();
  size_t outLeft = out.size();
  while (inLeft > 0) {
    if (iconv(cd, &in, &inLeft, &dst, &outLeft) == static_cast<size_t>(-1)) {
      if (errno == E2BIG) {
        // The written offset is saved before the resize, because resizing may move the buffer, and
        // dst is rebuilt from it.
        size_t used = dst - out.data();
        out.resize(out.size() * 2);
        dst = out.data() + used;
        outLeft = out.size() - used;
        continue;
      }
      // Any other failure, such as an invalid or incomplete sequence, throws with the byte offset
      // reached so far.
      iconv_close(cd);
      throw FileError(std::string("文本编码无法转换: ") + from + " -> " + to + " (位置 " +
                      std::to_string(input.size() - inLeft) + ")");
    }
  }
  iconv_close(cd);
  out.resize(dst - out.data());
  return out;
}

}  // namespace

std::string utf8ToGbk(const std::string& utf8) { return convert(utf8, "GBK", "UTF-8"); }
// Decoding accepts GB18030, a superset of GBK, while encoding produces GBK.
std::string gbkToUtf8(const std::string& gbk) { return convert(gbk, "UTF-8", "GB18030"); }

bool looksLikeUtf8(const std::string& bytes) {
  // A byte order mark counts as UTF-8 even when everything after it is ASCII.
  if (bytes.starts_with("\xEF\xBB\xBF")) return true;
  bool beyondAscii = false;
  size_t i = 0;
  while (i < bytes.size()) {
    auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    beyondAscii = true;
    // The lead byte fixes the sequence length. Bytes 0x80 to 0xC1 and 0xF5 to 0xFF give 0 and mean
    // not UTF-8. For example, lead 0xD6 followed by 0xD0 fails because 0xD0 & 0xC0 is 0xC0, not
    // 0x80.
    size_t length = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (length == 0 || i + length > bytes.size()) return false;
    for (size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  // Pure ASCII returns false and is read as GBK, which decodes it unchanged.
  return beyondAscii;
}

std::vector<std::string> readGbkLines(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FileError("无法打开文件 " + path.string());
  std::stringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) throw FileError("无法读取文件 " + path.string());
  const std::string bytes = buffer.str();
  if (looksLikeUtf8(bytes)) throw FileError("文件 " + path.string() + " 是 UTF-8 编码，应为 GBK 编码");
  // CR, LF and NUL are single bytes in GBK (never part of a two-byte character), so the decoded
  // text splits into the same lines as the file.
  std::string text = gbkToUtf8(bytes);
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    if (lines.back().find('\0') != std::string::npos)
      throw FileError("文件 " + path.string() + " 第 " + std::to_string(lines.size()) + " 行含有 NUL 字节");
    // CR LF ends a single line, while a lone CR or LF each end one, so "a\r\n\r\nb" gives "a", "",
    // "b". A final line end adds no empty line because the loop stops at the text's end.
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return lines;
}

void writeGbkLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  std::string text;
  // Every line, the last one included, ends in CR LF, and the whole text is converted in one call.
  for (const auto& line : lines) text += line + "\r\n";
  std::string bytes = utf8ToGbk(text);
  std::filesystem::path temp = path;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) throw FileError("无法写入文件 " + path.string());
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      throw FileError("无法写入文件 " + path.string());
    }
  }
  std::error_code ec;
  // The rename replaces any existing file at path. On failure the temporary file is removed and
  // the target is left untouched.
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    throw FileError("无法写入文件 " + path.string() + ": " + ec.message());
  }
}

}  // namespace core
