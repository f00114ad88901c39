#pragma once
// The embedded engine's server: a folder of SQLite databases (DataPath) with the list of its
// databases in master's sysdatabases, and the server-side maintenance statements.
//
// Files of the engine change only by rename (the folder synced after it), so a crash at any
// moment leaves the old state or the new one. Removing, restoring over or renaming a database
// needs it free of other connections: the server switches the file out of WAL mode first, which
// SQLite allows only when no other connection has the file open, and which checkpoints the log
// into the file and removes it.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "db/Recordset.h"

namespace db::sqlite {
class Handle;
}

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
  // Whether a path is one of the engine's files: master, a registered database's file, or the
  // -wal, -shm or -journal file beside one of them.
  bool isEngineFile(const std::filesystem::path& file) const;

  void createDatabase(const std::string& name) const;
  // Copies a database into a self-contained backup file; an existing file is replaced. A target
  // that is a folder or a file of the engine is refused.
  void backup(const std::string& name, const std::filesystem::path& target) const;
  // The logical files of a backup; refuses a file that is not a database of this system.
  Recordset fileList(const std::filesystem::path& backupFile) const;

  struct Move {
    std::string logical;
    std::filesystem::path target;
  };
  // Restores a backup as database name. The backup is checked and copied beside the target
  // first and then moved into place, so a failed restore leaves the previous database as it was.
  // Refused while another program has the database open.
  void restore(const std::string& name, const std::filesystem::path& backupFile, bool replace,
               const std::vector<Move>& moves) const;
  // Removes a database and its files; openFile is the file the calling connection has open.
  // Refused while another program has the database open. The registration goes first, so a
  // crash leaves the database whole and registered, or gone (a stray file is replaced later).
  void drop(const std::string& name, const std::optional<std::filesystem::path>& openFile) const;

  // ALTER DATABASE staged MODIFY NAME = name, the embedded engine's meaning: the database staged
  // takes the place of name. Both must be free of other connections. The staged file, with its
  // log checkpointed and removed, is renamed over name's file in one rename (folder synced), and
  // sysdatabases is updated in one transaction (name registered if it was not). A crash at any
  // moment leaves either the old name or the new one; a stray staged file or registration is
  // harmless and replaced by the next restore of the staged name.
  void swap(const std::string& staged, const std::string& name,
            const std::optional<std::filesystem::path>& openFile) const;

 private:
  std::filesystem::path resolve(const std::string& stored) const;
  void registerDatabase(const std::string& name, const std::filesystem::path& file) const;
  std::string storedName(const std::filesystem::path& file) const;

  std::filesystem::path dataPath_;
};

// Checks that a file is a sound SQLite database holding every table of the database contract
// with its columns in contract order.
void verifySystemDatabase(const std::filesystem::path& file);

// Creates, when missing, the triggers that keep code columns free of trailing blanks (trimming
// the codes already stored) and the console's indexes; a database restored from an older backup
// gets them this way. Only the contract tables the database has are touched.
void ensureTriggersAndIndexes(sqlite::Handle& database);

}  // namespace db::embedded
