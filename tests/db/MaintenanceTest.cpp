/*
 * Tests database maintenance statements run through TempDatabase connections: backup to a file and
 * restore from it, refusal of bad restore sources, dropping a database, and the message when the
 * backup folder does not exist. Each test builds its own database and checks the data afterwards
 * through a fresh connection.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "db/Quote.h"
#include "support/TempDatabase.h"

using testing_support::TempDatabase;
namespace fs = std::filesystem;

namespace {

// One batch lists the backup's files and then restores it, moving the two logical files into
// dataPath; appending "" gives the folder a trailing separator so "zaz.mdf" joins onto it.
std::string restoreBatch(const fs::path& file, const fs::path& dataPath) {
  std::string f = db::escape(file.string());
  std::string d = db::escape((dataPath / "").string());
  return "RESTORE FILELISTONLY from disk='" + f + "' restore DATABASE zaz FROM DISK='" + f +
         "' with replace,Move '沙盘_Data' to '" + d + "zaz.mdf', Move '沙盘_log' to '" + d + "zaz_log.ldf'";
}

}  // namespace

TEST(Maintenance, BackupThenRestoreBringsBackTheData) {
  TempDatabase db;
  // The backup name holds spaces, digits and non-ASCII characters, so quoting the path in the
  // statement is exercised.
  fs::path backup = db.dataPath() / "沙盘备份_V5.16 1210-2054 8组";
  db.connection().execute("update 系统参数 set 年度业务点='4'");
  db.connection().execute("Backup DATABASE zaz TO DISK='" + db::escape(backup.string()) + "';");
  ASSERT_TRUE(fs::exists(backup));
  // The change made after the backup must be gone after the restore, where 4 is expected again.
  db.connection().execute("update 系统参数 set 年度业务点='5'");

  // The restore runs over a separate connection to master rather than the one opened on zaz.
  auto master = db.openNew("master");
  EXPECT_EQ(master->query("select * from sysdatabases where name='zaz'").rowCount(), 1u);
  auto files = master->query("RESTORE FILELISTONLY from disk='" + db::escape(backup.string()) + "'");
  ASSERT_EQ(files.rowCount(), 2u);
  EXPECT_EQ(files.text(0, "LogicalName"), "沙盘_Data");
  EXPECT_EQ(files.text(1, "LogicalName"), "沙盘_log");
  master->execute(restoreBatch(backup, db.dataPath()));
  auto restored = db.openNew();
  EXPECT_EQ(restored->query("select 年度业务点 from 系统参数").text(0, 0), "4");
  EXPECT_TRUE(fs::exists(db.dataPath() / "zaz.mdf"));
}

TEST(Maintenance, ARefusedRestoreLeavesThePreviousDatabase) {
  TempDatabase db;
  db.connection().execute("update 系统参数 set 年度业务点='6'");
  fs::path notABackup = db.dataPath() / "notes.txt";
  std::ofstream(notABackup) << "这不是备份文件";
  { db::open("Initial Catalog=master;Data Source=", db.dataPath())->execute("CREATE DATABASE other"); }
  auto master = db.openNew("master");
  // A text file, a missing path and another database's data file must all be refused, by the
  // restore and by the file list alone.
  for (const fs::path& bad : {notABackup, db.dataPath() / "missing", db.dataPath() / "other.mdf"}) {
    EXPECT_THROW(master->execute(restoreBatch(bad, db.dataPath())), db::Error) << bad;
    EXPECT_THROW(master->query("RESTORE FILELISTONLY from disk='" + db::escape(bad.string()) + "'"), db::Error);
  }
  EXPECT_EQ(db.openNew()->query("select 年度业务点 from 系统参数").text(0, 0), "6");
}

TEST(Maintenance, DropRemovesTheDatabaseAndRefusesOneInUse) {
  TempDatabase db;
  // A connection to zaz cannot drop zaz; the drop succeeds from master, after which zaz cannot be
  // opened or dropped again.
  EXPECT_THROW(db.connection().execute("DROP DATABASE zaz"), db::Error);
  auto master = db.openNew("master");
  master->execute("DROP DATABASE zaz ");
  EXPECT_EQ(master->query("select * from sysdatabases where name='zaz'").rowCount(), 0u);
  EXPECT_THROW(db.openNew(), db::Error);
  EXPECT_THROW(master->execute("DROP DATABASE zaz"), db::Error);
}

TEST(Maintenance, BackupToAMissingFolderFailsWithADescription) {
  TempDatabase db;
  try {
    db.connection().execute("Backup DATABASE zaz TO DISK='/no/such/folder/x';");
    FAIL();
  } catch (const db::Error& e) {
    // The error text has to carry the path that could not be written.
    EXPECT_NE(std::string(e.what()).find("/no/such/folder/x"), std::string::npos);
  }
}
