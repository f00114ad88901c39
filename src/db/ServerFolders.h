#pragma once
// Where a SQL Server keeps its files. Paths here are paths on the server's own disk (Windows or
// Linux), never on this computer.
#include <chrono>
#include <string>

#include "db/Connection.h"

namespace db {

struct ServerFolders {
  std::string data;    // new data files; each ends with its separator
  std::string log;     // new log files
  std::string backup;  // backups, offered by the backup and restore windows
};

// The query of the server's default folders: InstanceDefaultDataPath, InstanceDefaultLogPath,
// InstanceDefaultBackupPath and the file of master's data (from sys.master_files), in this order.
std::string serverFoldersQuery();
// The folders from that query's four values: a default the server does not report (NULL or
// empty, as older servers do) is the folder of master's data file.
ServerFolders serverFolders(const Field& data, const Field& log, const Field& backup, const Field& masterDataFile);
// Runs the query on a connection to the server.
ServerFolders readServerFolders(Connection& server);

// The folder part of a path on the server, with its last separator ('\' or '/').
std::string folderOf(const std::string& serverPath);
// A file in a folder on the server, with the folder's own separator between them.
std::string serverPath(const std::string& folder, const std::string& fileName);

// A name no earlier file of a database has: "<database>_<yyyyMMdd_HHmmssfff>", so that a second
// restore or copy does not meet the files of the first.
std::string uniqueFileStem(const std::string& database, std::chrono::system_clock::time_point when);

}  // namespace db
