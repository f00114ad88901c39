#include "db/Collation.h"

#include <unicode/ucol.h>

#include <cstring>

namespace db {

namespace {

std::string_view withoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Pinyin order (ICU's default for Chinese); secondary strength keeps accents and ignores letter
// case and width, as the server's CI_AS collation does.
UCollator* openCollator() {
  UErrorCode status = U_ZERO_ERROR;
  UCollator* collator = ucol_open("zh", &status);
  if (U_FAILURE(status)) {
    ucol_close(collator);
    return nullptr;
  }
  ucol_setStrength(collator, UCOL_SECONDARY);
  // Chinese after the Latin letters, as on a server (ICU's Chinese puts Han characters first).
  ucol_setReorderCodes(collator, nullptr, 0, &status);
  if (U_FAILURE(status)) {
    ucol_close(collator);
    return nullptr;
  }
  return collator;
}

int compareWith(UCollator* collator, std::string_view a, std::string_view b) {
  a = withoutTrailingBlanks(a);
  b = withoutTrailingBlanks(b);
  if (a == b) return 0;
  UErrorCode status = U_ZERO_ERROR;
  UCollationResult result = ucol_strcollUTF8(collator, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                             static_cast<int32_t>(b.size()), &status);
  // Text that is no valid UTF-8 still sorts, byte by byte.
  if (U_FAILURE(status)) return a < b ? -1 : 1;
  return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
}

int compareCallback(void* collator, int lengthA, const void* a, int lengthB, const void* b) {
  return compareWith(static_cast<UCollator*>(collator), std::string_view(static_cast<const char*>(a), lengthA),
                     std::string_view(static_cast<const char*>(b), lengthB));
}

void closeCollator(void* collator) { ucol_close(static_cast<UCollator*>(collator)); }

}  // namespace

int registerChineseCollation(sqlite3* connection) {
  // One collator per connection: a connection is used by one thread at a time.
  UCollator* collator = openCollator();
  if (!collator) return SQLITE_ERROR;
  // On failure SQLite calls the destructor itself.
  return sqlite3_create_collation_v2(connection, kChineseCollation, SQLITE_UTF8, collator, &compareCallback,
                                     &closeCollator);
}

}  // namespace db
