#pragma once
// UTF-8 (the program's text) to UTF-16 (the wide ODBC calls) and back.
#include <string>
#include <string_view>

namespace db::odbc {

// A byte that is no part of valid UTF-8 becomes U+FFFD, so nothing is silently dropped.
std::u16string toUtf16(std::string_view text);
// An unpaired surrogate becomes U+FFFD.
std::string toUtf8(std::u16string_view text);

}  // namespace db::odbc
