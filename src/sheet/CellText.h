#pragma once
// Text as the workbook's XML holds it: characters XML cannot carry are written as _xHHHH_.
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace sheet {

// Control characters other than tab, line feed and carriage return become _xHHHH_, and a
// literal "_xHHHH_" in the text is protected as "_x005F_xHHHH_".
std::string encodeCellText(std::string_view text);
std::string decodeCellText(std::string_view stored);

// The text of a string item (<si> or <is>): its <t>, or the <t> of every run, without the
// phonetic guide (<rPh>); decoded.
std::string stringItemText(pugi::xml_node item);

}  // namespace sheet
