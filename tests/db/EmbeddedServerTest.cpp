/*
 * Sends a console's database statements to the embedded engine: BACKUP, RESTORE FILELISTONLY,
 * RESTORE with MOVE, CREATE, DROP and ALTER DATABASE MODIFY NAME. It then checks the data, the
 * files and the sysdatabases rows they leave behind. Each test makes its own DataFolder and opens
 * zaz or master through data.open. It also opens a CompanyProgram on a database file to hold that
 * file from outside the console. The helpers build batch text with db::escape around paths, and
 * failureOf turns a thrown db::Error into its message so refusals can be compared as text. The
 * last two tests check the Chinese descriptions that db::sqlite puts before the engine's own
 * messages.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "CompanyProgram.h"
#include "db/EmbeddedServer.h"
#include "db/Quote.h"
#include "db/Sqlite.h"

using engine_tests::CompanyProgram;
using engine_tests::DataFolder;
namespace fs = std::filesystem;

namespace {

// One batch lists the backup's files and then restores it, moving 沙盘_Data and 沙盘_log into the
// folder as name.mdf and name_log.ldf. Joining "" to dataPath adds a trailing separator, so for
// name zaz a folder "/d" gives "/d/zaz.mdf".
std::string restoreBatch(const fs::path& file, const fs::path& dataPath, const std::string& name = "zaz") {
  std::string f = db::escape(file.string());
  std::string d = db::escape((dataPath / "").string());
  return "RESTORE FILELISTONLY from disk='" + f + "' restore DATABASE " + name + " FROM DISK='" + f +
         "' with replace,Move '沙盘_Data' to '" + d + name + ".mdf', Move '沙盘_log' to '" + d + name + "_log.ldf'";
}

std::string backupTo(const fs::path& file) {
  return "Backup DATABASE zaz TO DISK='" + db::escape(file.string()) + "';";
}

std::string yearOf(const DataFolder& data, const std::string& name = "zaz") {
  return data.open(name)->query("select 年度业务点 from 系统参数").text(0, 0);
}

// On success this returns "<no failure>", so a single expectation covers both the case that must
// succeed and the exact refusal text.
std::string failureOf(db::Connection& connection, const std::string& sql) {
  try {
    connection.execute(sql);
  } catch (const db::Error& e) {
    return e.what();
  }
  return "<no failure>";
}

// Counts the process's open descriptors by listing /proc/self/fd. The listing holds a descriptor
// of its own while it runs, but that adds the same one to every count, so two counts can still be
// compared.
size_t openDescriptors() {
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

}  // namespace

TEST(EmbeddedServer, BackupThenRestoreBringsBackTheData) {
  DataFolder data;
  // The backup name holds Chinese characters, a space and a dot, so the quoted path has to survive
  // the batch text exactly as it is.
  fs::path backup = data.file("沙盘备份_V5.16 1210-2054 8组");
  data.open()->execute("update 系统参数 set 年度业务点='4'");
  // The backup holds year 4 and the live database is moved on to 5, so reading 4 after the restore
  // shows the data came from the backup.
  data.open()->execute(backupTo(backup));
  ASSERT_TRUE(fs::exists(backup));
  data.open()->execute("update 系统参数 set 年度业务点='5'");

  auto master = data.open("master");
  EXPECT_EQ(master->query("select * from sysdatabases where name='zaz'").rowCount(), 1u);
  // FILELISTONLY answers as a query with one row per logical file, data first and log second.
  auto files = master->query("RESTORE FILELISTONLY from disk='" + db::escape(backup.string()) + "'");
  ASSERT_EQ(files.rowCount(), 2u);
  EXPECT_EQ(files.text(0, "LogicalName"), "沙盘_Data");
  EXPECT_EQ(files.text(1, "LogicalName"), "沙盘_log");
  master->execute(restoreBatch(backup, data.path()));
  EXPECT_EQ(yearOf(data), "4");
  EXPECT_TRUE(fs::exists(data.file("zaz.mdf")));
}

TEST(EmbeddedServer, ARefusedRestoreLeavesThePreviousDatabase) {
  DataFolder data;
  data.open()->execute("update 系统参数 set 年度业务点='6'");
  fs::path notABackup = data.file("notes.txt");
  std::ofstream(notABackup) << "这不是备份文件";
  fs::path foreign = data.file("foreign.db");
  {
    sqlite3* raw = nullptr;  // a sound SQLite file of some other program
    sqlite3_open(foreign.c_str(), &raw);
    sqlite3_exec(raw, "create table t(x)", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
  }
  auto master = data.open("master");
  master->execute("CREATE DATABASE other");
  // Five sources are refused, both as a restore and as a file list: a text file, a missing path,
  // the engine's own other.mdf, a sound SQLite file that lacks the contract tables, and the data
  // folder itself. zaz must still read 6 afterwards.
  for (const fs::path& bad : {notABackup, data.file("missing"), data.file("other.mdf"), foreign, data.path()}) {
    EXPECT_THROW(master->execute(restoreBatch(bad, data.path())), db::Error) << bad;
    EXPECT_THROW(master->query("RESTORE FILELISTONLY from disk='" + db::escape(bad.string()) + "'"), db::Error);
  }
  EXPECT_EQ(yearOf(data), "6");
}

TEST(EmbeddedServer, DropRemovesTheDatabaseAndRefusesOneInUse) {
  DataFolder data;
  // The temporary connection to zaz stays open until the whole statement ends, so zaz is in use by
  // it and the drop is refused.
  EXPECT_THROW(data.open()->execute("DROP DATABASE zaz"), db::Error);
  auto master = data.open("master");
  // The trailing blank after the name is accepted. Once the drop succeeds, the file, the
  // sysdatabases row and any further open or drop all go.
  master->execute("DROP DATABASE zaz ");
  EXPECT_EQ(master->query("select * from sysdatabases where name='zaz'").rowCount(), 0u);
  EXPECT_FALSE(fs::exists(data.file("zaz.mdf")));
  EXPECT_THROW(data.open(), db::Error);
  EXPECT_THROW(master->execute("DROP DATABASE zaz"), db::Error);
}

TEST(EmbeddedServer, BackupToAMissingFolderOrAFolderFailsWithADescription) {
  DataFolder data;
  auto zaz = data.open();
  struct Case {
    fs::path target;
    std::string expected;
  } cases[] = {{"/no/such/folder/x", "/no/such/folder/x"}, {data.path(), "文件夹"}};
  for (const auto& c : cases)
    EXPECT_NE(failureOf(*zaz, backupTo(c.target)).find(c.expected), std::string::npos) << c.target;
}

// The statements that remove or replace zaz, each tried while a company's program has zaz open.
TEST(EmbeddedServer, DropRestoreAndSwapWaitUntilNoOtherProgramHasTheDatabaseOpen) {
  // Each case starts from a fresh folder where zaz holds year 2 and zaz_restoring has been staged
  // from a backup holding 3. For a case that keeps zaz, reading 3 afterwards shows the statement
  // took effect.
  struct Case {
    const char* what;
    std::function<std::string(const fs::path& backup, const fs::path& data)> statement;
    std::string yearAfter;  // zaz's 年度业务点 once the statement is allowed; "" when zaz is gone
  } cases[] = {
      {"drop", [](const fs::path&, const fs::path&) { return std::string("DROP DATABASE zaz "); }, ""},
      {"restore", [](const fs::path& b, const fs::path& d) { return restoreBatch(b, d); }, "3"},
      {"swap",
       [](const fs::path&, const fs::path&) { return std::string("ALTER DATABASE zaz_restoring MODIFY NAME = zaz"); },
       "3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DataFolder data;
    fs::path backup = data.file("backup");
    data.open()->execute("update 系统参数 set 年度业务点='3'");
    data.open()->execute(backupTo(backup));
    data.open()->execute("update 系统参数 set 年度业务点='2'");
    auto master = data.open("master");
    master->execute(restoreBatch(backup, data.path(), "zaz_restoring"));
    {
      CompanyProgram company(data.file("zaz.mdf"));
      // While the program holds zaz with this write in its log, the statement must be refused with
      // the in-use message. zaz must still read 2 through both the program and the console, and
      // the staged database must still be registered.
      company.exec("update 公司信息 set 密码='9'");  // work still in the program's log
      EXPECT_EQ(failureOf(*master, c.statement(backup, data.path())),
                "数据库“zaz”正在被其他程序使用，请先关闭所有连接该数据库的程序");
      EXPECT_EQ(company.scalar("select 年度业务点 from 系统参数"), "2");
      EXPECT_EQ(yearOf(data), "2");
      EXPECT_EQ(master->query("select * from sysdatabases where name='zaz_restoring'").rowCount(), 1u);
    }
    // Once the program has closed, the same statement goes through. A drop leaves nothing to open;
    // a restore or a swap leaves year 3.
    EXPECT_EQ(failureOf(*master, c.statement(backup, data.path())), "<no failure>");
    if (c.yearAfter.empty()) {
      EXPECT_THROW(data.open(), db::Error);
    } else {
      EXPECT_EQ(yearOf(data), c.yearAfter);
    }
    // None of the three statements may leave a WAL file, a journal or a .restoring file next to
    // zaz.mdf.
    for (const char* side : {"zaz.mdf-wal", "zaz.mdf-journal", "zaz.mdf.restoring"})
      EXPECT_FALSE(fs::exists(data.file(side))) << side;
  }
}

TEST(EmbeddedServer, SwapPutsTheStagedDatabaseInPlaceAndRegistersANewName) {
  DataFolder data;
  fs::path backup = data.file("backup");
  data.open()->execute("update 系统参数 set 年度业务点='4'");
  data.open()->execute(backupTo(backup));
  auto master = data.open("master");
  master->execute(restoreBatch(backup, data.path(), "zaz_restoring"));
  {
    CompanyProgram staged(data.file("zaz_restoring.mdf"));
    // Holding the staged file is enough to block its rename, just as holding zaz blocks a swap
    // onto zaz.
    EXPECT_EQ(failureOf(*master, "ALTER DATABASE zaz_restoring MODIFY NAME = fresh"),
              "数据库“zaz_restoring”正在被其他程序使用，请先关闭所有连接该数据库的程序");
  }
  master->execute("ALTER DATABASE zaz_restoring MODIFY NAME = fresh");
  EXPECT_EQ(yearOf(data, "fresh"), "4");
  // The new name is registered with a file named after it. The old row and zaz_restoring.mdf are
  // both gone, which shows the file was moved and not copied.
  EXPECT_EQ(master->query("select filename from sysdatabases where name='fresh'").text(0, 0), "fresh.mdf");
  EXPECT_EQ(master->query("select * from sysdatabases where name='zaz_restoring'").rowCount(), 0u);
  EXPECT_FALSE(fs::exists(data.file("zaz_restoring.mdf")));
  EXPECT_EQ(yearOf(data), "4");  // zaz itself untouched
  auto fresh = data.open("fresh");
  // Renaming the database the connection itself is on is refused with a different message, one
  // that contains 当前正在使用.
  EXPECT_NE(failureOf(*fresh, "ALTER DATABASE fresh MODIFY NAME = zaz").find("当前正在使用"), std::string::npos);
}

TEST(EmbeddedServer, BackupsOntoAndRestoresFromTheEnginesOwnFilesAreRefused) {
  DataFolder data;
  data.open()->execute("update 系统参数 set 年度业务点='5'");
  auto master = data.open("master");
  CompanyProgram company(data.file("zaz.mdf"));  // keeps the -wal and -shm files in being
  company.exec("update 公司信息 set 密码='8' where 公司编号='S1'");
  // A backup onto any of these files is refused, from the database files down to zaz's and
  // master's side files, which the open program keeps present. A restore from three of them is
  // refused as well.
  for (const char* name : {"zaz.mdf", "master.db", "zaz.mdf-wal", "zaz.mdf-shm", "zaz.mdf-journal", "master.db-wal",
                           "master.db-journal"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(failureOf(*master, backupTo(data.file(name))).find("数据库引擎使用中的文件"), std::string::npos);
  }
  for (const char* name : {"zaz.mdf", "master.db", "zaz.mdf-wal"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(master->execute(restoreBatch(data.file(name), data.path(), "copy")), db::Error);
  }
  // After the refusals, the program's committed password and zaz's year are both intact. Only one
  // database is listed, and no file is known for copy.
  company.close();
  EXPECT_EQ(yearOf(data), "5");
  EXPECT_EQ(data.open()->query("select 密码 from 公司信息 where 公司编号='S1'").text(0, 0), "8");
  EXPECT_EQ(master->query("select count(*) from sysdatabases").text(0, 0), "1");
  EXPECT_EQ(db::embedded::Server(data.path()).databaseFile("copy"), std::nullopt);
}

TEST(EmbeddedServer, TheBackupCheckWantsEveryContractTableWithItsColumns) {
  DataFolder data;
  fs::path backup = data.file("backup");
  data.open()->execute(backupTo(backup));
  struct Case {
    const char* change;
    const char* named;
  } cases[] = {
      {"drop table 分数", "分数"},
      {"drop table 违约情况", "违约情况"},
      {"alter table 市场订单 drop column 选择公司", "选择公司"},
      {"alter table 广告费 rename column 公司 to 公司代码", "公司"},
      {"alter table 系统参数 add column 多余 TEXT", "多余"},
  };
  auto master = data.open("master");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    fs::path damaged = data.file("damaged");
    fs::copy_file(backup, damaged, fs::copy_options::overwrite_existing);
    {
      // Every trigger is dropped first, so the copy differs from a good backup only in the one
      // change that follows.
      CompanyProgram editor(damaged);
      for (const auto& name : editor.column("select name from sqlite_master where type='trigger'"))
        editor.exec("drop trigger " + name);
      editor.exec(c.change);
    }
    // The refusal must contain the fixed phrase 不是本系统的数据库备份 and the name that differs: the dropped
    // table or column, the old name of a renamed column, or the name of an added one.
    std::string failure = failureOf(*master, "RESTORE FILELISTONLY from disk='" + damaged.string() + "'");
    EXPECT_NE(failure.find("不是本系统的数据库备份"), std::string::npos) << failure;
    EXPECT_NE(failure.find(c.named), std::string::npos) << failure;
  }
  // The untouched backup still lists its two files, so the check refuses only the damaged copies.
  EXPECT_EQ(master->query("RESTORE FILELISTONLY from disk='" + backup.string() + "'").rowCount(), 2u);
}

TEST(EmbeddedServer, FilesThatAreNotDatabasesGiveAChineseDescriptionAndLeakNoDescriptor) {
  testing_support::TempFolder folder;
  fs::path text = folder.path() / "notes.txt";
  std::ofstream(text) << std::string(4096, 'x');
  size_t before = openDescriptors();
  // Every one of five failed opens must release its file, so the descriptor count afterwards
  // equals the count taken before.
  for (int i = 0; i < 5; ++i) {
    try {
      db::sqlite::Handle handle(text, false);
      FAIL() << "a text file opened as a database";
    } catch (const db::Error& e) {
      EXPECT_NE(std::string(e.what()).find("不是数据库文件 (file is not a database)"), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(openDescriptors(), before);
}

TEST(EmbeddedServer, EngineErrorsCarryAChineseDescriptionBeforeTheEnginesText) {
  struct Case {
    int code;
    const char* engine;
    const char* expected;
  } cases[] = {
      {SQLITE_NOTADB, "file is not a database", "不是数据库文件 (file is not a database)"},
      {SQLITE_CORRUPT, "database disk image is malformed", "数据库文件已损坏 (database disk image is malformed)"},
      {SQLITE_BUSY, "database is locked", "数据库被其他程序锁定 (database is locked)"},
      {SQLITE_IOERR_WRITE, "disk I/O error", "读写数据库文件出错 (disk I/O error)"},
      {SQLITE_ERROR, "no such table: x", "SQL 语句错误 (no such table: x)"},
  };
  // describe puts a Chinese phrase before the engine's text in parentheses; the extended code
  // SQLITE_IOERR_WRITE gets a description too.
  for (const auto& c : cases) EXPECT_EQ(db::sqlite::describe(c.code, c.engine), c.expected);
  // A lock held by another program, met by a handle that does not wait, comes out the same way.
  DataFolder data;
  CompanyProgram company(data.file("zaz.mdf"));
  company.exec("BEGIN IMMEDIATE");
  // The company holds the write lock, and a plain handle does not wait, so its own BEGIN IMMEDIATE
  // fails at once with the locked description. The rollback then releases the lock.
  auto handle = db::sqlite::Handle::plain(data.file("zaz.mdf"));
  try {
    handle.exec("BEGIN IMMEDIATE");
    FAIL();
  } catch (const db::Error& e) {
    EXPECT_EQ(std::string(e.what()), "数据库被其他程序锁定 (database is locked)");
  }
  company.exec("ROLLBACK");
}
