/*
 * Escapes and unescapes cell text in the _xHHHH_ form that workbook XML uses, and gathers the text
 * of a shared or inline string item.
 */
#include "sheet/CellText.h"

#include <cstdio>

namespace sheet {

namespace {

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// Length 7 when text[i..] is "_xHHHH_", else 0.
bool escapeAt(std::string_view text, size_t i) {
  if (i + 7 > text.size() || text[i] != '_' || text[i + 1] != 'x' || text[i + 6] != '_') return false;
  for (size_t k = i + 2; k < i + 6; ++k)
    if (!isHex(text[k])) return false;
  return true;
}

}  // namespace

std::string encodeCellText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // Only the underscore is replaced by "_x005F_"; the rest of the escape-shaped text is copied
    // on later steps, so "_x0041_" becomes "_x005F_x0041_", which decodes back to "_x0041_".
    if (escapeAt(text, i)) {
      out += "_x005F";
      out += '_';
    } else if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
      char code[8];
      std::snprintf(code, sizeof code, "_x%04X_", c);
      out += code;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string decodeCellText(std::string_view stored) {
  std::string out;
  out.reserve(stored.size());
  for (size_t i = 0; i < stored.size();) {
    if (escapeAt(stored, i)) {
      unsigned value = std::stoul(std::string(stored.substr(i + 2, 4)), nullptr, 16);
      i += 7;
      // Only one-byte characters are ever written this way; "_x005F_" is the protected "_".
      if (value < 0x80) {
        out += static_cast<char>(value);
        continue;
      }
      // Codes of 0x80 or more are kept as the seven stored characters.
      out += stored.substr(i - 7, 7);
      continue;
    }
    out += stored[i++];
  }
  return out;
}

std::string stringItemText(pugi::xml_node item) {
  std::string text;
  if (auto t = item.child("t")) {
    text = t.text().get();
  } else {
    // Without a direct <t>, the texts of the runs are joined; their <rPh> siblings are never read.
    for (auto run : item.children("r")) text += run.child("t").text().get();
  }
  return decodeCellText(text);
}

}  // namespace sheet
