#pragma once
// One end of a copy of a whole contest: the database zaz on a server, a database of the embedded
// engine, or a backup file (a shipped contest, a home backup). A copy into a store fills a staged
// database beside the contest and puts it in the contest's place at the end, so a failure leaves
// what was there.
#include <filesystem>
#include <memory>
#include <string>

#include "db/Connection.h"
#include "state/ProgramState.h"

namespace admin {

class ContestStore {
 public:
  virtual ~ContestStore() = default;
  // The store in messages: "服务器“教室”上的数据库 zaz", "文件 /home/…/备份".
  virtual std::string describe() const = 0;
  virtual bool exists() = 0;
  // The contest, to read from; throws db::Error when it cannot be opened.
  virtual std::unique_ptr<db::Connection> openForReading() = 0;
  // A new empty database with the contract's schema, replacing an earlier staged one.
  virtual std::unique_ptr<db::Connection> createStaged() = 0;
  // Whether the staged database takes statements in the server's form.
  virtual bool isServer() const = 0;
  // Puts the staged database (its connection closed) in the contest's place.
  virtual void putStagedInPlace() = 0;
  // Removes the staged database; never throws.
  virtual void discardStaged() noexcept = 0;
};

// The database zaz on the SQL Server of the program state's config.ini and settings.ini.
std::unique_ptr<ContestStore> serverStore(const state::ProgramState& state);
// A database of the embedded engine whose folder is dataFolder.
std::unique_ptr<ContestStore> embeddedStore(const std::filesystem::path& dataFolder, const std::string& name);
// A backup file of the embedded engine.
std::unique_ptr<ContestStore> backupFileStore(const std::filesystem::path& file);

// The store a command line names: "server", a database file "<folder>/<name>.mdf" of the embedded
// engine, or any other file as a backup. A relative path is taken from the working folder when
// its folder is there, else from the writable program folder (the parent of DataPath).
std::unique_ptr<ContestStore> storeNamed(const std::string& text, const state::ProgramState& state);

}  // namespace admin
