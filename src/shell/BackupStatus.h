#pragma once
#include <filesystem>
#include <string>

namespace shell {

// "最后一次备份时间：" and the time of the newest file in the backup folder, or "未进行数据备份"
// when the folder holds no file, does not exist or cannot be read.
std::string BackupStatusText(const std::filesystem::path& backupFolder);

}  // namespace shell
