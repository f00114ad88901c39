#pragma once
// The embedded engine's server: a folder of SQLite databases (DataPath) with the list of its
// databases in master's sysdatabases, and the server-side maintenance statements.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "db/Recordset.h"

namespace db::embedded {

// Logical file names of every database of this system, as RESTORE FILELISTONLY reports them.
inline constexpr const char* kLogicalData = "沙盘_Data";
inline constexpr const char* kLogicalLog = "沙盘_log";

class Server {
 public:
  explicit Server(std::filesystem::path dataPath) : dataPath_(std::move(dataPath)) {}

  const std::filesystem::path& dataPath() const { return dataPath_; }
  // master's file, created with its sysdatabases table when missing.
  std::filesystem::path masterFile() const;
  // The file of a database, or nothing when the server does not have it.
  std::optional<std::filesystem::path> databaseFile(const std::string& name) const;

  void createDatabase(const std::string& name) const;
  // Copies a database into a self-contained backup file; an existing file is replaced.
  void backup(const std::string& name, const std::filesystem::path& target) const;
  // The logical files of a backup; refuses a file that is not a database of this system.
  Recordset fileList(const std::filesystem::path& backupFile) const;

  struct Move {
    std::string logical;
    std::filesystem::path target;
  };
  // Restores a backup as database name. The backup is checked and copied beside the target
  // first and then moved into place, so a failed restore leaves the previous database as it was.
  void restore(const std::string& name, const std::filesystem::path& backupFile, bool replace,
               const std::vector<Move>& moves) const;
  // Removes a database and its files; openFile is the file the calling connection has open.
  void drop(const std::string& name, const std::optional<std::filesystem::path>& openFile) const;

 private:
  std::filesystem::path resolve(const std::string& stored) const;
  void registerDatabase(const std::string& name, const std::filesystem::path& file) const;

  std::filesystem::path dataPath_;
};

// Checks that a file is a sound SQLite database holding the tables of this system.
void verifySystemDatabase(const std::filesystem::path& file);

}  // namespace db::embedded
