/*
 * Carries out the embedded server's database-level work on a data folder. master.db's sysdatabases
 * table maps each database name to its file, and every operation resolves names through it. Backup
 * writes a VACUUM INTO copy to a ".part" file and renames it into place. Restore verifies the
 * backup, copies it into a ".restoring" file with SQLite's backup API, adds triggers and indexes,
 * and renames the copy over the target. Drop and swap remove or rename registered files, and
 * SoleUse holds each such file so that a database open in another program is refused. isEngineFile
 * keeps backups and restores from using any file the engine owns as a source or target.
 */
#include "db/EmbeddedServer.h"

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <system_error>

#include "db/Error.h"
#include "db/Quote.h"
#include "db/Schema.h"
#include "db/Sqlite.h"

namespace fs = std::filesystem;

namespace db::embedded {

namespace {

// These are the side files SQLite may keep beside a database file: the WAL log, its shared-memory
// index and the rollback journal.
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

fs::path withSuffix(const fs::path& file, const char* suffix) {
  fs::path p = file;
  p += suffix;
  return p;
}

// A log or journal left beside a path by an earlier crash must never be replayed onto a file
// moved there.
void removeSideFiles(const fs::path& file) {
  std::error_code ec;
  for (const char* suffix : kSideFiles) fs::remove(withSuffix(file, suffix), ec);
}

// Errors are ignored, so files that are already missing are not a failure.
void removeFileSet(const fs::path& file) {
  std::error_code ec;
  fs::remove(file, ec);
  removeSideFiles(file);
}

void fsyncPath(const fs::path& path, int flags) {
  // An empty path (a bare file name) means the current folder. O_DIRECTORY lets a folder be opened
  // for fsync. errno is saved before close, because close could change it.
  int fd = ::open(path.empty() ? "." : path.c_str(), flags | O_RDONLY | O_CLOEXEC);
  int rc = fd < 0 ? -1 : ::fsync(fd);
  int error = errno;
  if (fd >= 0) ::close(fd);
  if (rc != 0) throw Error("无法把 " + path.string() + " 写入磁盘: " + std::strerror(error));
}

// Makes a rename or removal in a folder durable.
void syncFolder(const fs::path& folder) { fsyncPath(folder, O_DIRECTORY); }

// When both paths exist, equivalent compares file identity, so different spellings of one file
// match. Otherwise the normalized paths are compared, e.g. "d/./a.db" and "d/a.db".
bool samePath(const fs::path& a, const fs::path& b) {
  std::error_code ea, eb;
  if (fs::exists(a, ea) && fs::exists(b, eb)) return fs::equivalent(a, b, ea);
  return fs::weakly_canonical(a, ea) == fs::weakly_canonical(b, eb);
}

std::string inUseMessage(const std::string& name) {
  return "数据库“" + name + "”正在被其他程序使用，请先关闭所有连接该数据库的程序";
}

// Holds a database file for the server alone while it is removed, replaced or renamed. Leaving
// WAL mode needs every other connection closed, and on success checkpoints the log into the file
// and removes it; the exclusive lock taken then keeps other programs out until the end. A file
// that stays (the action failed) goes back to WAL mode, in which every program that opens it
// keeps a shared lock, so that the next check sees it.
class SoleUse {
 public:
  // mustBeSound refuses a file that is missing or not a database; otherwise (a damaged database
  // being removed or replaced) such a file is passed over.
  SoleUse(const std::string& name, const fs::path& file, bool mustBeSound) {
    // A missing file that is allowed leaves no handle, so gone and the destructor then do nothing.
    if (!mustBeSound && !fs::exists(file)) return;
    try {
      handle_ = sqlite::Handle::plain(file);
      // Switching out of WAL mode reports busy while any other connection has the file open, which
      // is how use by another program is detected.
      handle_.exec("PRAGMA journal_mode=DELETE");
      handle_.exec("BEGIN EXCLUSIVE");
    } catch (const Error&) {
      // The error code is read before close. Busy or locked means another program has the file.
      // Other errors are rethrown only for mustBeSound; otherwise a damaged file is passed over
      // with no handle.
      int code = handle_.lastError();
      handle_.close();
      if (code == SQLITE_BUSY || code == SQLITE_LOCKED) throw Error(inUseMessage(name));
      if (mustBeSound) throw;
    }
  }
  SoleUse(const SoleUse&) = delete;
  SoleUse& operator=(const SoleUse&) = delete;
  // The file was removed or replaced: it keeps no lock and no journal mode of ours.
  void gone() { handle_.close(); }
  // This runs only while the handle is still held: the rollback releases the exclusive lock and
  // the file returns to WAL mode.
  ~SoleUse() {
    if (!handle_.get()) return;
    sqlite3_exec(handle_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_exec(handle_.get(), "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  }

 private:
  sqlite::Handle handle_;
};

// Puts a file that came into place in DELETE mode back into WAL mode; the log goes again when
// the handle closes.
void setWalMode(const fs::path& file) { sqlite::Handle(file, false); }

}  // namespace

fs::path Server::masterFile() const {
  // The data folder must exist. master.db is created on demand, with its table, the first time it
  // is asked for.
  if (!fs::is_directory(dataPath_)) throw Error("数据文件夹不存在: " + dataPath_.string());
  fs::path file = dataPath_ / "master.db";
  if (!fs::exists(file)) {
    sqlite::Handle master(file, true);
    master.exec(
        "CREATE TABLE IF NOT EXISTS sysdatabases(name TEXT COLLATE NOCASE PRIMARY KEY, filename TEXT, "
        "crdate TEXT)");
  }
  return file;
}

fs::path Server::resolve(const std::string& stored) const {
  fs::path p(stored);
  // A relative stored name resolves against the current data folder, e.g. "a.mdf" gives
  // dataPath/a.mdf.
  return p.is_absolute() ? p : dataPath_ / p;
}

std::optional<fs::path> Server::databaseFile(const std::string& name) const {
  sqlite::Handle master(masterFile(), false);
  // The name column is COLLATE NOCASE, so the lookup ignores case.
  auto rs = master.run("select filename from sysdatabases where name=" + quote(name), true);
  if (rs.empty()) return std::nullopt;
  return resolve(rs.text(0, 0));
}

bool Server::isEngineFile(const fs::path& file) const {
  // The list holds master and every registered file; the side files of each are matched in the
  // loop below.
  std::vector<fs::path> files{masterFile()};
  {
    sqlite::Handle master(files.front(), false);
    auto rs = master.run("select filename from sysdatabases", true);
    for (size_t r = 0; r < rs.rowCount(); ++r) files.push_back(resolve(rs.text(r, 0)));
  }
  for (const auto& f : files) {
    if (samePath(file, f)) return true;
    for (const char* suffix : kSideFiles)
      if (samePath(file, withSuffix(f, suffix))) return true;
  }
  return false;
}

std::string Server::storedName(const fs::path& file) const {
  // Files inside the data folder are kept by name alone, so the folder can move.
  return samePath(file.parent_path(), dataPath_) ? file.filename().string() : file.string();
}

void Server::registerDatabase(const std::string& name, const fs::path& file) const {
  sqlite::Handle master(masterFile(), false);
  // INSERT OR REPLACE means registering a name again (restore, swap) overwrites its row. crdate is
  // the local time of registration.
  master.exec("insert or replace into sysdatabases(name, filename, crdate) values(" + quote(name) + "," +
              quote(storedName(file)) + ",datetime('now','localtime'))");
}

void Server::createDatabase(const std::string& name) const {
  if (databaseFile(name)) throw Error("数据库“" + name + "”已存在");
  // A new database's file is name plus ".mdf" in the data folder. It is refused if another
  // database or master already owns that path.
  fs::path file = dataPath_ / (name + ".mdf");
  if (isEngineFile(file)) throw Error("文件“" + file.string() + "”属于另一个数据库");
  removeFileSet(file);  // a file left by an interrupted removal
  { sqlite::Handle created(file, true); }
  registerDatabase(name, file);
}

void Server::backup(const std::string& name, const fs::path& target) const {
  auto file = databaseFile(name);
  if (!file) throw Error("数据库“" + name + "”不存在");
  if (fs::is_directory(target)) throw Error("“" + target.string() + "”是一个文件夹，不能作为备份文件");
  // The backup is written to target.part and then renamed, so an existing backup at target stays
  // whole until the new one is complete. The copy is synced before the rename and the folder after
  // it.
  fs::path temp = withSuffix(target, ".part");
  if (isEngineFile(target) || isEngineFile(temp))
    throw Error("“" + target.string() + "”是数据库引擎使用中的文件，不能作为备份文件");
  std::error_code ec;
  // A .part file left from an earlier try is removed, because VACUUM INTO needs its target to be
  // absent or empty.
  fs::remove(temp, ec);
  try {
    sqlite::Handle source(*file, false);
    source.exec("VACUUM INTO " + quote(temp.string()));
    fsyncPath(temp, 0);
    fs::rename(temp, target);
    syncFolder(target.parent_path());
  } catch (const std::exception& e) {
    // Any failure removes the partial copy, and the error is rethrown naming the target.
    fs::remove(temp, ec);
    throw Error("无法写入备份文件 " + target.string() + ": " + e.what());
  }
}

void verifySystemDatabase(const fs::path& file) {
  if (fs::is_directory(file)) throw Error("“" + file.string() + "”是一个文件夹，不是备份文件");
  if (!fs::is_regular_file(file)) throw Error("备份文件不存在: " + file.string());
  try {
    sqlite::Handle db(file, false, true);
    auto check = db.run("PRAGMA quick_check", true);
    // quick_check returns the single row "ok" for a sound file; anything else counts as damage.
    if (check.empty() || check.text(0, 0) != "ok") throw Error("数据库文件已损坏");
    for (const auto& table : contractTables()) {
      auto info = db.run("PRAGMA table_info(" + quote(table.name) + ")", true);
      if (info.empty()) throw Error("缺少数据表“" + table.name + "”");
      std::vector<std::string> names;
      for (size_t r = 0; r < info.rowCount(); ++r) names.push_back(info.text(r, "name"));
      // Columns are checked by position. If the contract has (a, b) and the file has (b, a), a is
      // reported as not in column 1. A column that is absent everywhere is reported as missing.
      // Columns beyond the contract's count are refused, naming the first extra one.
      for (size_t p = 0; p < table.columns.size(); ++p) {
        const std::string& expected = table.columns[p];
        if (p < names.size() && strcasecmp(names[p].c_str(), expected.c_str()) == 0) continue;
        bool elsewhere = false;
        for (const auto& n : names) elsewhere = elsewhere || strcasecmp(n.c_str(), expected.c_str()) == 0;
        throw Error(
            "数据表“" + table.name + "”" +
            (elsewhere ? "的列“" + expected + "”不在第 " + std::to_string(p + 1) + " 列" : "缺少列“" + expected + "”"));
      }
      if (names.size() > table.columns.size())
        throw Error("数据表“" + table.name + "”多出列“" + names[table.columns.size()] + "”");
    }
  } catch (const Error& e) {
    // Every check failure is rethrown with the file name, so the caller sees which backup was
    // refused.
    throw Error("“" + file.string() + "”不是本系统的数据库备份: " + e.what());
  }
}

void ensureTriggersAndIndexes(sqlite::Handle& database) {
  auto present = database.run("select type, name from sqlite_master where type in ('table','trigger','index')", true);
  std::set<std::string> tables, triggers, indexes;
  for (size_t r = 0; r < present.rowCount(); ++r) {
    const std::string type = present.text(r, 0);
    (type == "table" ? tables : type == "trigger" ? triggers : indexes).insert(present.text(r, 1));
  }
  std::vector<std::string> statements;
  for (const auto& table : contractTables()) {
    if (!tables.count(table.name)) continue;
    auto wanted = codeTriggers(table);
    bool missing = false;
    // A table's triggers are rebuilt only when at least one of them is missing.
    for (const auto& t : wanted) missing = missing || !triggers.count(t.name);
    if (!missing) continue;
    // A table without the contract's code columns is not one of this system's: left alone.
    auto info = database.run("PRAGMA table_info(" + quote(table.name) + ")", true);
    std::set<std::string> columns;
    for (size_t r = 0; r < info.rowCount(); ++r) columns.insert(info.text(r, "name"));
    bool complete = true;
    for (const auto& c : table.codeColumns) complete = complete && columns.count(c);
    if (!complete) continue;
    // Stored codes are trimmed before the triggers are created. GLOB '* ' matches values ending in
    // a space, e.g. 'A01  ' becomes 'A01'.
    for (const auto& c : table.codeColumns)
      statements.push_back("UPDATE " + table.name + " SET " + c + "=rtrim(" + c + ",' ') WHERE " + c + " GLOB '* '");
    for (const auto& t : wanted) statements.push_back(t.sql);
  }
  for (const auto& index : contractIndexes()) {
    // An index is added only when it is missing, its table exists, and every column it needs is
    // present.
    if (indexes.count(index.name) || !tables.count(index.table)) continue;
    auto info = database.run("PRAGMA table_info(" + quote(index.table) + ")", true);
    std::set<std::string> columns;
    for (size_t r = 0; r < info.rowCount(); ++r) columns.insert(info.text(r, "name"));
    bool complete = true;
    for (const auto& c : index.columns) complete = complete && columns.count(c);
    if (complete) statements.push_back(index.sql);
  }
  if (statements.empty()) return;
  // All statements run in one immediate transaction. Any failure rolls them all back, so the
  // database gets every change or none.
  database.exec("BEGIN IMMEDIATE");
  try {
    for (const auto& s : statements) database.exec(s);
    database.exec("COMMIT");
  } catch (...) {
    sqlite3_exec(database.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

Recordset Server::fileList(const fs::path& backupFile) const {
  if (isEngineFile(backupFile)) throw Error("“" + backupFile.string() + "”是数据库引擎使用中的文件，不是备份文件");
  verifySystemDatabase(backupFile);
  // FILELISTONLY reports two rows: the data file under the data logical name (type D) and its -wal
  // path under the log logical name (type L).
  Recordset rs({"LogicalName", "PhysicalName", "Type"});
  rs.appendRow({kLogicalData, backupFile.string(), "D"});
  rs.appendRow({kLogicalLog, backupFile.string() + "-wal", "L"});
  return rs;
}

void Server::restore(const std::string& name, const fs::path& backupFile, bool replace,
                     const std::vector<Move>& moves) const {
  if (isEngineFile(backupFile))
    throw Error("“" + backupFile.string() + "”是数据库引擎使用中的文件，不能作为恢复的来源");
  verifySystemDatabase(backupFile);
  auto existing = databaseFile(name);
  // A registration whose file is gone (an interrupted swap) is replaced without asking.
  bool exists = existing && fs::exists(*existing);
  if (exists && !replace) throw Error("数据库“" + name + "”已存在，恢复需要 WITH REPLACE");
  // The target defaults to the registered file, or name.mdf in the data folder. A MOVE of the data
  // logical name redirects it. A MOVE of the log logical name is accepted and ignored, and any
  // other logical name is refused.
  fs::path target = existing ? *existing : dataPath_ / (name + ".mdf");
  for (const auto& move : moves) {
    if (move.logical == kLogicalData) {
      target = move.target;
    } else if (move.logical != kLogicalLog) {
      throw Error("逻辑文件“" + move.logical + "”不属于数据库“" + name + "”");
    }
  }
  if (!fs::is_directory(target.parent_path())) throw Error("目标文件夹不存在: " + target.parent_path().string());
  // The target may already be an engine file only when it is this name's own registered file.
  if (isEngineFile(target) && !(existing && samePath(target, *existing)))
    throw Error("文件“" + target.string() + "”属于另一个数据库，不能作为恢复的目标");
  std::optional<SoleUse> previous;
  // The existing file is held from here until the rename, so a program that has it open makes the
  // restore fail before anything changes.
  if (exists) previous.emplace(name, *existing, false);
  fs::path temp = withSuffix(target, ".restoring");
  // The copy is built beside the target, so the final rename stays within one folder. Leftovers
  // from an earlier try are removed first.
  removeFileSet(temp);
  try {
    sqlite::Handle source(backupFile, false, true);
    sqlite::Handle copy(temp, true);
    sqlite3_backup* job = sqlite3_backup_init(copy.get(), "main", source.get(), "main");
    if (!job) copy.fail("恢复失败");
    // A step count of -1 copies every page at once; anything but SQLITE_DONE is a failure.
    int rc = sqlite3_backup_step(job, -1);
    sqlite3_backup_finish(job);
    if (rc != SQLITE_DONE) copy.fail("恢复失败");
    ensureTriggersAndIndexes(copy);
    // The restored file goes into place whole: the last connection's close empties the log into
    // it and removes the log.
    copy.exec("PRAGMA wal_checkpoint(TRUNCATE)");
  } catch (...) {
    removeFileSet(temp);
    throw;
  }
  // Stale side files at the target are removed, so nothing is replayed onto the new file.
  removeSideFiles(target);
  std::error_code ec;
  fs::rename(temp, target, ec);
  if (ec) {
    removeFileSet(temp);
    throw Error("无法替换数据库文件 " + target.string() + ": " + ec.message());
  }
  syncFolder(target.parent_path());
  // The file is registered only after it is in place. If MOVE put it at a new path, the old file
  // is removed after the registration points away from it.
  registerDatabase(name, target);
  if (previous) previous->gone();
  if (exists && !samePath(*existing, target)) removeFileSet(*existing);
}

void Server::drop(const std::string& name, const std::optional<fs::path>& openFile) const {
  auto file = databaseFile(name);
  if (!file) throw Error("无法删除数据库“" + name + "”，因为它不存在");
  // File identity, not name, decides whether this is the database the caller has open.
  if (openFile && fs::exists(*openFile) && fs::exists(*file) && fs::equivalent(*openFile, *file))
    throw Error("无法删除数据库“" + name + "”，因为它当前正在使用");
  // The file is held before its registration is deleted, so a database in use elsewhere stays
  // registered and whole.
  SoleUse sole(name, *file, false);
  {
    sqlite::Handle master(masterFile(), false);
    master.exec("delete from sysdatabases where name=" + quote(name));
  }
  removeFileSet(*file);
  sole.gone();
  syncFolder(file->parent_path());
}

void Server::swap(const std::string& staged, const std::string& name, const std::optional<fs::path>& openFile) const {
  // The two names are compared case-insensitively; one database cannot take its own place.
  if (strcasecmp(staged.c_str(), name.c_str()) == 0) throw Error("数据库名“" + name + "”已在使用");
  auto stagedFile = databaseFile(staged);
  if (!stagedFile || !fs::exists(*stagedFile)) throw Error("数据库“" + staged + "”不存在");
  auto existing = databaseFile(name);
  for (const auto& file : {stagedFile, existing})
    if (openFile && file && fs::exists(*openFile) && fs::exists(*file) && fs::equivalent(*openFile, *file))
      throw Error("无法更改数据库“" + staged + "”的名称，因为数据库“" + (file == stagedFile ? staged : name) +
                  "”当前正在使用");
  fs::path target = existing ? *existing : dataPath_ / (name + ".mdf");
  // The target may be the staged file itself or name's registered file, but no other engine file.
  if (isEngineFile(target) && !samePath(target, *stagedFile) && !(existing && samePath(target, *existing)))
    throw Error("文件“" + target.string() + "”属于另一个数据库");
  // The staged database must be sound. Name's file may be missing or damaged, since it is about to
  // be replaced.
  SoleUse stagedUse(staged, *stagedFile, true);
  std::optional<SoleUse> previous;
  if (existing) previous.emplace(name, *existing, false);
  // If the staged file already sits at the target, e.g. name is unregistered and the staged file
  // is name.mdf, nothing is renamed and only sysdatabases changes.
  if (!samePath(*stagedFile, target)) {
    removeSideFiles(target);
    std::error_code ec;
    fs::rename(*stagedFile, target, ec);
    if (ec) throw Error("无法替换数据库文件 " + target.string() + ": " + ec.message());
    syncFolder(target.parent_path());
    // When the file moved between folders, the source folder is synced too, so the removal of the
    // old entry is durable.
    if (!samePath(stagedFile->parent_path(), target.parent_path())) syncFolder(stagedFile->parent_path());
    stagedUse.gone();
    if (previous) previous->gone();
  }
  sqlite::Handle master(masterFile(), false);
  // The delete and the insert share one transaction, so sysdatabases never lists both names for
  // the file, or neither.
  master.exec("BEGIN IMMEDIATE;delete from sysdatabases where name=" + quote(staged) +
              ";insert or replace into sysdatabases(name, filename, crdate) values(" + quote(name) + "," +
              quote(storedName(target)) + ",datetime('now','localtime'));COMMIT");
  // When no rename happened, the staged handle is still open. Closing it here ends its exclusive
  // transaction, and setWalMode then returns the target to WAL mode, whether or not it was
  // renamed.
  stagedUse.gone();
  setWalMode(target);
}

}  // namespace db::embedded
