/*
 * Scans the backup folder for the most recent modification time among its regular files and turns
 * it into the status line. Any failure to open or step through the folder gives the no-backup
 * text.
 */
#include "shell/BackupStatus.h"

#include <chrono>

#include "core/DateText.h"

namespace shell {

std::string BackupStatusText(const std::filesystem::path& backupFolder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::directory_iterator it(backupFolder, ec);
  if (ec) return "未进行数据备份";
  bool found = false;
  fs::file_time_type latest{};
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return "未进行数据备份";
    if (!it->is_regular_file(ec)) continue;
    auto time = it->last_write_time(ec);
    // A file whose time cannot be read is skipped; the next increment clears ec.
    if (ec) continue;
    if (!found || time > latest) latest = time;
    found = true;
  }
  // Catches an increment that failed and left the iterator at its end.
  if (ec || !found) return "未进行数据备份";
  // The file clock is converted to system time, then cast to system_clock's duration for the date
  // formatter.
  auto sys = std::chrono::file_clock::to_sys(latest);
  return "最后一次备份时间：" +
         core::chineseDateTime(std::chrono::time_point_cast<std::chrono::system_clock::duration>(sys));
}

}  // namespace shell
