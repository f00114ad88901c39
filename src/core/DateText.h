#pragma once
#include <chrono>
#include <string>

namespace core {

// "yyyy年MM月dd日 hh时mm分ss秒" in local time, hours 0 to 23.
std::string chineseDateTime(std::chrono::system_clock::time_point t);
// Local time in a strftime format.
std::string formatLocalTime(std::chrono::system_clock::time_point t, const char* format);

}  // namespace core
