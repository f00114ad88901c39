/*
 * Implements the three contest stores and the path-to-store choice of storeNamed. Every store
 * opens its contest for reading and builds a staged database with the contract's schema, which
 * putStagedInPlace then puts in the contest's place and discardStaged removes. The embedded and
 * server stores stage a second database, named with the staged suffix, beside the contest. The
 * backup-file store stages in a scratch folder of the embedded engine and writes the target with
 * BACKUP. Calls must go createStaged, then putStagedInPlace or discardStaged, on the same object,
 * with the staged connection closed before the last step.
 */
#include "admin/ContestStore.h"

#include <stdlib.h>

#include <chrono>
#include <system_error>

#include "db/Quote.h"
#include "db/Schema.h"
#include "db/SchemaDdl.h"
#include "db/ServerFolders.h"
#include "shell/DatabaseRestore.h"
#include "shell/ServerCatalog.h"

namespace fs = std::filesystem;

namespace admin {

namespace {

// A contest named N stages as N_copying; createStaged drops any leftover of that name first, so a
// copy that stopped halfway does not block the next one.
constexpr const char* kStagedSuffix = "_copying";

// A private folder of the system's temporary folder, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder() {
    // mkdtemp needs the name to end in XXXXXX; it replaces those characters in the writable buffer
    // and creates the folder in one step.
    std::string pattern = (fs::temp_directory_path() / "zorada-copy-XXXXXX").string();
    // On failure the constructor throws, so no destructor runs and nothing is removed.
    if (!::mkdtemp(pattern.data())) throw db::Error("无法建立临时文件夹 " + pattern);
    path_ = pattern;
  }
  ~ScratchFolder() {
    // The error_code overload keeps the destructor from throwing; a folder that cannot be removed
    // is left behind silently.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  // A copy would remove the same folder a second time, under its original's feet.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The catalog names a database inside folder; "master" is opened for the statements that create,
// drop or rename databases.
std::unique_ptr<db::Connection> openEmbedded(const fs::path& folder, const std::string& catalog) {
  return db::open("Initial Catalog=" + catalog + ";Data Source=", folder);
}

// Checking first makes a missing database no error, so staging can clear leftovers without knowing
// whether one is there.
void dropIfThere(db::Connection& master, const std::string& name) {
  if (shell::databaseExists(master, name)) master.execute("DROP DATABASE " + name);
}

class EmbeddedStore : public ContestStore {
 public:
  EmbeddedStore(fs::path folder, std::string name)
      : folder_(std::move(folder)), name_(std::move(name)), staged_(name_ + kStagedSuffix) {}
  std::string describe() const override { return "数据文件夹 " + folder_.string() + " 中的数据库 " + name_; }
  bool exists() override {
    // A missing data folder answers false without opening the engine at all.
    if (!fs::is_directory(folder_)) return false;
    return shell::databaseExists(*master(), name_);
  }
  std::unique_ptr<db::Connection> openForReading() override { return openEmbedded(folder_, name_); }
  std::unique_ptr<db::Connection> createStaged() override {
    // The folder is checked before anything is created, so the error names the folder rather than
    // an engine failure.
    if (!fs::is_directory(folder_)) throw db::Error("数据文件夹不存在: " + folder_.string());
    auto m = master();
    dropIfThere(*m, staged_);
    m->execute("CREATE DATABASE " + staged_);
    auto staged = openEmbedded(folder_, staged_);
    // false asks for the embedded form of the schema; the server store passes true.
    db::createSchema(*staged, false);
    return staged;
  }
  bool isServer() const override { return false; }
  // A rename on master: the staged database takes the contest's name, which is why its connection
  // must already be closed.
  void putStagedInPlace() override { master()->execute("ALTER DATABASE " + staged_ + " MODIFY NAME = " + name_); }
  void discardStaged() noexcept override {
    // Runs on failure paths, so every exception is swallowed to honour noexcept.
    try {
      dropIfThere(*master(), staged_);
    } catch (...) {
    }
  }

 private:
  // A fresh master connection per call, closed as soon as the caller's expression or scope ends.
  std::unique_ptr<db::Connection> master() const { return openEmbedded(folder_, "master"); }

  fs::path folder_;
  std::string name_;
  std::string staged_;
};

class BackupFileStore : public ContestStore {
 public:
  explicit BackupFileStore(fs::path file) : file_(std::move(file)) {}
  std::string describe() const override { return "文件 " + file_.string(); }
  bool exists() override { return fs::exists(file_); }
  std::unique_ptr<db::Connection> openForReading() override {
    // The file is checked and read as the restore reads it, in a folder of its own.
    reading_ = std::make_unique<ScratchFolder>();
    // The temporary master connection dies at the end of this statement, before the restored
    // database named contest is opened. reading_ stays a member so the folder outlives the
    // returned connection; a second call replaces it and removes the first folder.
    openEmbedded(reading_->path(), "master")
        ->execute("RESTORE DATABASE contest FROM DISK=" + db::quote(file_.string()));
    return openEmbedded(reading_->path(), "contest");
  }
  std::unique_ptr<db::Connection> createStaged() override {
    // A bare file name such as "backup" has an empty parent, so the working folder "." is checked
    // instead.
    if (!fs::is_directory(file_.parent_path().empty() ? "." : file_.parent_path()))
      throw db::Error("文件夹不存在: " + file_.parent_path().string());
    // Replacing writing_ removes any earlier scratch folder, and with it an earlier staged
    // database.
    writing_ = std::make_unique<ScratchFolder>();
    openEmbedded(writing_->path(), "master")->execute("CREATE DATABASE contest");
    auto staged = openEmbedded(writing_->path(), "contest");
    db::createSchema(*staged, false);
    return staged;
  }
  bool isServer() const override { return false; }
  // The backup writes a file beside the target and renames it over the target.
  void putStagedInPlace() override {
    openEmbedded(writing_->path(), "master")
        ->execute("BACKUP DATABASE contest TO DISK=" + db::quote(file_.string()) + " WITH INIT");
    // The scratch folder holding the staged database is removed once the backup is written.
    writing_.reset();
  }
  // Resetting an empty pointer does nothing, so this is harmless before createStaged.
  void discardStaged() noexcept override { writing_.reset(); }

 private:
  fs::path file_;
  std::unique_ptr<ScratchFolder> reading_;
  std::unique_ptr<ScratchFolder> writing_;
};

class ServerStore : public ContestStore {
 public:
  // Keeps a reference, so the program state must outlive the store.
  explicit ServerStore(const state::ProgramState& state)
      : state_(state), staged_(std::string(state::DatabaseName) + kStagedSuffix) {}
  std::string describe() const override { return "服务器“" + state_.ServerName + "”上的数据库 " + state::DatabaseName; }
  bool exists() override { return shell::databaseExists(*master(), state::DatabaseName); }
  std::unique_ptr<db::Connection> openForReading() override { return state_.openCatalog(state::DatabaseName); }
  std::unique_ptr<db::Connection> createStaged() override {
    auto m = master();
    dropIfThere(*m, staged_);
    db::ServerFolders folders = db::readServerFolders(*m);
    // The file stem is built from the name and the current time, so the new files are not given
    // the names of an earlier staged or replaced database's files.
    std::string stem = db::uniqueFileStem(state::DatabaseName, std::chrono::system_clock::now());
    m->execute(db::serverCreateDatabase(staged_, db::serverPath(folders.data, stem + ".mdf"),
                                        db::serverPath(folders.log, stem + "_log.ldf")));
    auto staged = state_.openCatalog(staged_);
    // true asks for the server form of the schema.
    db::createSchema(*staged, true);
    return staged;
  }
  bool isServer() const override { return true; }
  void putStagedInPlace() override {
    shell::swapOnServer(*master(), staged_, state::DatabaseName,
                        db::uniqueFileStem("zaz_replaced", std::chrono::system_clock::now()));
  }
  void discardStaged() noexcept override {
    try {
      dropIfThere(*master(), staged_);
    } catch (...) {
    }
  }

 private:
  std::unique_ptr<db::Connection> master() const {
    // Every server step except openForReading goes through here, so a config.ini without a server
    // fails with this message.
    if (state_.ServerName.empty()) throw db::Error("config.ini 没有指定数据库服务器");
    return state_.openCatalog("master");
  }

  const state::ProgramState& state_;
  std::string staged_;
};

}  // namespace

std::unique_ptr<ContestStore> serverStore(const state::ProgramState& state) {
  return std::make_unique<ServerStore>(state);
}

std::unique_ptr<ContestStore> embeddedStore(const fs::path& dataFolder, const std::string& name) {
  return std::make_unique<EmbeddedStore>(dataFolder, name);
}

std::unique_ptr<ContestStore> backupFileStore(const fs::path& file) { return std::make_unique<BackupFileStore>(file); }

std::unique_ptr<ContestStore> storeNamed(const std::string& text, const state::ProgramState& state) {
  if (text == "server") return serverStore(state);
  fs::path path(text);
  // Only relative paths are resolved. For "saves/a.mdf": if ./saves exists, the path becomes
  // absolute under the working folder; otherwise it becomes DataPath's parent / saves/a.mdf.
  if (path.is_relative()) {
    fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    path = fs::is_directory(folder) ? fs::absolute(path) : state.DataPath.parent_path() / path;
  }
  // Only the exact extension ".mdf" picks the engine: "saves/a.mdf" becomes folder saves, database
  // a. Any other file, even one without an extension, is a backup.
  if (path.extension() == ".mdf") return embeddedStore(path.parent_path(), path.stem().string());
  return backupFileStore(path);
}

}  // namespace admin
