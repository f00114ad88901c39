/*
 * Works out where a SQL Server puts new data, log and backup files from one query of its default
 * paths. A path the server does not report falls back to the folder of master's data file. It also
 * builds file paths and time-stamped file names in the server's own separator style.
 */
#include "db/ServerFolders.h"

#include "core/DateText.h"

namespace db {

namespace {

std::string present(const Field& value, const std::string& otherwise) {
  // NULL and the empty text both count as not reported.
  return value && !value->empty() ? *value : otherwise;
}

char separatorOf(const std::string& path) { return path.find('\\') != std::string::npos ? '\\' : '/'; }

}  // namespace

std::string serverFoldersQuery() {
  return "select CONVERT(nvarchar(4000), SERVERPROPERTY('InstanceDefaultDataPath')), "
         "CONVERT(nvarchar(4000), SERVERPROPERTY('InstanceDefaultLogPath')), "
         "CONVERT(nvarchar(4000), SERVERPROPERTY('InstanceDefaultBackupPath')), "
         "(select physical_name from sys.master_files where database_id=1 and file_id=1)";
}

ServerFolders serverFolders(const Field& data, const Field& log, const Field& backup, const Field& masterDataFile) {
  std::string fallback = folderOf(masterDataFile.value_or(std::string()));
  ServerFolders folders;
  folders.data = serverPath(present(data, fallback), "");
  // The log folder falls back to the already resolved data folder, not to master's. Passing "" as
  // the file name only adds a missing separator, so D:\Data becomes D:\Data\.
  folders.log = serverPath(present(log, folders.data), "");
  folders.backup = serverPath(present(backup, fallback), "");
  return folders;
}

ServerFolders readServerFolders(Connection& server) {
  Recordset rs = server.query(serverFoldersQuery());
  if (rs.empty() || rs.columnCount() < 4) throw Error("数据库服务器没有报告它的默认文件夹");
  return serverFolders(rs.field(0, 0), rs.field(0, 1), rs.field(0, 2), rs.field(0, 3));
}

std::string folderOf(const std::string& serverPath) {
  size_t last = serverPath.find_last_of("\\/");
  // Keeps the last separator: C:\SQL\DATA\master.mdf gives C:\SQL\DATA\, and a path with no
  // separator gives the empty text.
  return last == std::string::npos ? std::string() : serverPath.substr(0, last + 1);
}

std::string serverPath(const std::string& folder, const std::string& fileName) {
  if (folder.empty()) return fileName;
  char last = folder.back();
  if (last == '\\' || last == '/') return folder + fileName;
  return folder + separatorOf(folder) + fileName;
}

std::string uniqueFileStem(const std::string& database, std::chrono::system_clock::time_point when) {
  auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count() % 1000;
  std::string ms = std::to_string(millis);
  // Milliseconds are padded to three digits with no separator, so 7 ms after 10:15:30 ends the
  // name in _101530007.
  return database + "_" + core::formatLocalTime(when, "%Y%m%d_%H%M%S") + std::string(3 - ms.size(), '0') + ms;
}

}  // namespace db
