/*
 * Formats a time point as local-time text through strftime.
 */
#include "core/DateText.h"

#include <ctime>

namespace core {

std::string formatLocalTime(std::chrono::system_clock::time_point t, const char* format) {
  std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  // localtime_r writes into the caller's tm rather than a shared static buffer.
  localtime_r(&tt, &tm);
  char buf[128];
  // strftime returns 0 when the text does not fit in 128 bytes, so an overlong result comes back
  // as an empty string.
  size_t n = std::strftime(buf, sizeof buf, format, &tm);
  return std::string(buf, n);
}

std::string chineseDateTime(std::chrono::system_clock::time_point t) {
  return formatLocalTime(t, "%Y年%m月%d日 %H时%M分%S秒");
}

}  // namespace core
