#include "db/EmbeddedServer.h"

#include <system_error>

#include "db/Error.h"
#include "db/Quote.h"
#include "db/Sqlite.h"

namespace fs = std::filesystem;

namespace db::embedded {

namespace {

void removeFileSet(const fs::path& file) {
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    fs::path p = file;
    p += suffix;
    fs::remove(p, ec);
  }
}

}  // namespace

fs::path Server::masterFile() const {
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
  return p.is_absolute() ? p : dataPath_ / p;
}

std::optional<fs::path> Server::databaseFile(const std::string& name) const {
  sqlite::Handle master(masterFile(), false);
  auto rs = master.run("select filename from sysdatabases where name=" + quote(name), true);
  if (rs.empty()) return std::nullopt;
  return resolve(rs.text(0, 0));
}

void Server::registerDatabase(const std::string& name, const fs::path& file) const {
  // Files inside the data folder are kept by name alone, so the folder can move.
  std::string stored = file.parent_path() == dataPath_ || fs::equivalent(file.parent_path(), dataPath_)
                           ? file.filename().string()
                           : file.string();
  sqlite::Handle master(masterFile(), false);
  master.exec("insert or replace into sysdatabases(name, filename, crdate) values(" + quote(name) + "," +
              quote(stored) + ",datetime('now','localtime'))");
}

void Server::createDatabase(const std::string& name) const {
  if (databaseFile(name)) throw Error("数据库“" + name + "”已存在");
  fs::path file = dataPath_ / (name + ".mdf");
  removeFileSet(file);
  { sqlite::Handle created(file, true); }
  registerDatabase(name, file);
}

void Server::backup(const std::string& name, const fs::path& target) const {
  auto file = databaseFile(name);
  if (!file) throw Error("数据库“" + name + "”不存在");
  fs::path temp = target;
  temp += ".part";
  std::error_code ec;
  fs::remove(temp, ec);
  try {
    sqlite::Handle source(*file, false);
    source.exec("VACUUM INTO " + quote(temp.string()));
  } catch (const Error& e) {
    fs::remove(temp, ec);
    throw Error("无法写入备份文件 " + target.string() + ": " + e.what());
  }
  fs::rename(temp, target, ec);
  if (ec) {
    fs::remove(temp, ec);
    throw Error("无法写入备份文件 " + target.string() + ": " + ec.message());
  }
}

void verifySystemDatabase(const fs::path& file) {
  if (!fs::is_regular_file(file)) throw Error("备份文件不存在: " + file.string());
  try {
    sqlite::Handle db(file, false, true);
    auto check = db.run("PRAGMA quick_check", true);
    if (check.empty() || check.text(0, 0) != "ok") throw Error("数据库文件已损坏");
    auto tables = db.run(
        "select count(*) from sqlite_master where type='table' and name in ('规则库_重要参数','公司信息')", true);
    if (tables.text(0, 0) != "2") throw Error("不是本系统的数据库");
  } catch (const Error& e) {
    throw Error("“" + file.string() + "”不是本系统的数据库备份: " + e.what());
  }
}

Recordset Server::fileList(const fs::path& backupFile) const {
  verifySystemDatabase(backupFile);
  Recordset rs({"LogicalName", "PhysicalName", "Type"});
  rs.appendRow({kLogicalData, backupFile.string(), "D"});
  rs.appendRow({kLogicalLog, backupFile.string() + "-wal", "L"});
  return rs;
}

void Server::restore(const std::string& name, const fs::path& backupFile, bool replace,
                     const std::vector<Move>& moves) const {
  verifySystemDatabase(backupFile);
  auto existing = databaseFile(name);
  if (existing && !replace) throw Error("数据库“" + name + "”已存在，恢复需要 WITH REPLACE");
  fs::path target = existing ? *existing : dataPath_ / (name + ".mdf");
  for (const auto& move : moves) {
    if (move.logical == kLogicalData) {
      target = move.target;
    } else if (move.logical != kLogicalLog) {
      throw Error("逻辑文件“" + move.logical + "”不属于数据库“" + name + "”");
    }
  }
  if (!fs::is_directory(target.parent_path())) throw Error("目标文件夹不存在: " + target.parent_path().string());
  fs::path temp = target;
  temp += ".restoring";
  removeFileSet(temp);
  try {
    sqlite::Handle source(backupFile, false, true);
    sqlite::Handle copy(temp, true);
    sqlite3_backup* job = sqlite3_backup_init(copy.get(), "main", source.get(), "main");
    if (!job) copy.fail("恢复失败");
    int rc = sqlite3_backup_step(job, -1);
    sqlite3_backup_finish(job);
    if (rc != SQLITE_DONE) copy.fail("恢复失败");
    copy.exec("PRAGMA wal_checkpoint(TRUNCATE)");
  } catch (...) {
    removeFileSet(temp);
    throw;
  }
  // A log left by an earlier crash must not be replayed onto the restored file.
  std::error_code ec;
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path p = target;
    p += suffix;
    fs::remove(p, ec);
  }
  fs::rename(temp, target, ec);
  removeFileSet(temp);
  if (ec) throw Error("无法替换数据库文件 " + target.string() + ": " + ec.message());
  if (existing && fs::absolute(*existing) != fs::absolute(target)) removeFileSet(*existing);
  registerDatabase(name, target);
}

void Server::drop(const std::string& name, const std::optional<fs::path>& openFile) const {
  auto file = databaseFile(name);
  if (!file) throw Error("无法删除数据库“" + name + "”，因为它不存在");
  if (openFile && fs::exists(*openFile) && fs::equivalent(*openFile, *file))
    throw Error("无法删除数据库“" + name + "”，因为它当前正在使用");
  {
    sqlite::Handle master(masterFile(), false);
    master.exec("delete from sysdatabases where name=" + quote(name));
  }
  removeFileSet(*file);
}

}  // namespace db::embedded
