/*
 * Runs the server checks in a fixed order through step, which records a pass with the action's
 * detail, or a failure with the exception text and the step's advice. The steps share state:
 * master_ from the connect step, folders_ from the facts step, and scratch_ and created_ from the
 * scratch step. Later checks run only when what they need exists, and are otherwise recorded as
 * failed, not run. finish appends any check still missing, so results follow the order of
 * serverCheckNames with one entry per name.
 */
#include "admin/ServerCheck.h"

#include <chrono>
#include <functional>
#include <thread>

#include "core/Numeric.h"
#include "db/Quote.h"
#include "db/Schema.h"
#include "db/SchemaDdl.h"
#include "db/ServerFolders.h"
#include "shell/DatabaseRestore.h"
#include "shell/ServerCatalog.h"

namespace admin {

namespace {

// These texts are both the result names and the entries of serverCheckNames; finish matches the
// two by text equality.
const char* const kConnect = "连接服务器";
const char* const kServerFacts = "服务器版本与排序规则";
const char* const kScratch = "建立测试数据库";
const char* const kStamp = "两个连接同时取广告投递时间";
const char* const kReportLock = "报表锁定检查";
const char* const kBackupRestore = "备份与恢复";
const char* const kDrop = "删除测试数据库";

// The stamp the advertising entry takes, as the console and the companies' programs write it.
std::string stampStatement(const std::string& company) {
  // Sets the company's stamp to one more than the largest nonzero stamp: with only zeros, max is
  // NULL, isnull gives 1 and the stamp is 2. updlock and holdlock keep the read range locked until
  // the transaction ends, so a second transaction running the same statement waits. The N prefix
  // makes the quoted name a Unicode literal.
  return "update 公司业务标志信息 set 广告投递时间=(select isnull(max(广告投递时间),1)+1 from 公司业务标志信息 "
         "with (updlock, holdlock) where 广告投递时间<>0) where 公司名称=N" +
         db::quote(company);
}

class Checks {
 public:
  explicit Checks(const state::ProgramState& state) : state_(state) {}

  std::vector<CheckResult> run() {
    // Without a server name no connection is tried; finish reports every other check as not run.
    if (state_.ServerName.empty()) {
      fail(kConnect, "config.ini 没有指定数据库服务器",
           "在程序文件夹的 config.ini 中写入服务器名（如 教室服务器 或 192.168.1.10），端口等写在 settings.ini");
      return finish();
    }
    step(kConnect,
         "检查服务器名、端口（settings.ini 的 SqlServerPort，默认 1433）、服务器是否启用 TCP/IP、"
         "防火墙是否放行该端口、服务器是否为“SQL Server 和 Windows 身份验证模式”，以及 "
         "settings.ini 的 SqlServerUser/SqlServerPassword",
         [&] {
           // master_ is assigned only if the open succeeds, which is what the test after this step
           // relies on.
           master_ = state_.openCatalog("master");
           return "已以用户 " + state_.settings.sqlServerUser + " 连接“" + state_.ServerName + "”，端口 " +
                  std::to_string(state_.settings.sqlServerPort) + "，TDS 版本 " + state_.settings.sqlServerTdsVersion;
         });
    if (!master_) return finish();
    step(kServerFacts,
         "需要 SQL Server 2012 或更新的版本；服务器的排序规则不是中文时，数据库仍以 Chinese_PRC_CI_AS 建立", [&] {
           auto facts = master_->query(
               "select CONVERT(nvarchar(200), SERVERPROPERTY('ProductVersion')), CONVERT(nvarchar(200), "
               "SERVERPROPERTY('Collation'))");
           folders_ = db::readServerFolders(*master_);
           std::string version = facts.text(0, 0);
           std::string detail = "版本 " + version + "，排序规则 " + facts.text(0, 1) + "，默认数据文件夹 " +
                                folders_.data + "，默认备份文件夹 " + folders_.backup;
           // A version below 11 fails only this check; the run goes on to the scratch database
           // with whatever folders_ holds.
           if (core::readNumber(version) < 11) throw db::Error(detail + "：版本低于 SQL Server 2012 (11)");
           return detail;
         });
    // A time-based stem names both the scratch database and its files, and backupAndRestore reuses
    // it for the backup file.
    std::string stem = db::uniqueFileStem("zaz_check", std::chrono::system_clock::now());
    scratch_ = stem;
    step(kScratch, "登录用户需要建立数据库的权限（服务器角色 dbcreator 或 sysadmin）；默认数据文件夹须存在且可写", [&] {
      master_->execute(db::serverCreateDatabase(scratch_, db::serverPath(folders_.data, stem + ".mdf"),
                                                db::serverPath(folders_.log, stem + "_log.ldf")));
      // Set right after CREATE DATABASE, before the schema, so that a failure in the schema or
      // inserts still leads to the drop step.
      created_ = true;
      auto scratch = state_.openCatalog(scratch_);
      db::createSchema(*scratch, true);
      db::insertStandardData(*scratch);
      // Both companies start with stamp 0, which the stamp statement leaves out of its max.
      scratch->execute("insert into 公司业务标志信息 values(N'U1',0,N'0',N'1')");
      scratch->execute("insert into 公司业务标志信息 values(N'U2',0,N'0',N'1')");
      return "数据库 " + scratch_ + " 已按本系统的表结构建立（" + db::kServerCollation + "）";
    });
    // The stamp, lock and backup checks all need the scratch database, so without it they are
    // recorded as not run.
    if (created_) {
      step(kStamp, "服务器须支持表提示 with (updlock, holdlock)；检查是否有其他程序长时间锁住了表",
           [&] { return stampsByTwoConnections(); });
      step(kReportLock, "服务器须支持表提示 with (updlock, holdlock) 和事务", [&] {
        auto connection = state_.openCatalog(scratch_);
        db::Transaction transaction(*connection);
        auto flag =
            connection->query("select 财务标志 from 公司业务标志信息 with (updlock, holdlock) where 公司名称=N'U1'");
        if (flag.empty()) throw db::Error("读不到公司 U1 的行");
        connection->execute("update 公司业务标志信息 set 财务标志=N'1' where 公司名称=N'U1'");
        transaction.commit();
        return std::string("读取并锁定公司的行，在同一事务中写入");
      });
      step(kBackupRestore,
           "服务器的服务帐户须能写入默认备份文件夹、读取备份文件并在默认数据文件夹中建立文件；登录用户需要 "
           "BACKUP DATABASE 权限（db_owner 或 db_backupoperator）",
           [&] { return backupAndRestore(stem); });
    } else {
      fail(kStamp, "未执行：测试数据库没有建立", "先解决“" + std::string(kScratch) + "”的问题");
      fail(kReportLock, "未执行：测试数据库没有建立", "先解决“" + std::string(kScratch) + "”的问题");
      fail(kBackupRestore, "未执行：测试数据库没有建立", "先解决“" + std::string(kScratch) + "”的问题");
      fail(kDrop, "未执行：测试数据库没有建立", "先解决“" + std::string(kScratch) + "”的问题");
    }
    // The drop runs even when the checks above failed, so the scratch database is not left behind.
    if (created_) {
      step(kDrop, "登录用户需要删除数据库的权限；确认没有其他程序连接测试数据库后手工删除 " + scratch_, [&] {
        master_->execute("DROP DATABASE " + scratch_);
        return "已删除 " + scratch_;
      });
    }
    return finish();
  }

 private:
  // The first connection stamps U1 inside an open transaction and keeps its locks. The thread's U2
  // stamp must block on them and, after the commit, see U1's value: U1 gets 2, U2 gets 3.
  std::string stampsByTwoConnections() {
    auto first = state_.openCatalog(scratch_);
    auto second = state_.openCatalog(scratch_);
    first->begin();
    first->execute(stampStatement("U1"));
    // The second waits for the first's lock and must then see its stamp.
    std::string failure;
    std::thread other([&] {
      try {
        db::Transaction transaction(*second);
        second->execute(stampStatement("U2"));
        transaction.commit();
      } catch (const std::exception& e) {
        failure = e.what();
      }
    });
    // The pause gives the second statement time to reach the lock before the first commits.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    first->commit();
    // join happens before failure is read, so the thread's write is visible here.
    other.join();
    if (!failure.empty()) throw db::Error(failure);
    // Ordered by company name, so U1's row comes first; identical texts mean the lock did not
    // serialize the two.
    auto stamps = first->query("select 广告投递时间 from 公司业务标志信息 order by 公司名称");
    if (stamps.rowCount() != 2 || stamps.text(0, 0) == stamps.text(1, 0))
      throw db::Error("两个连接取到了相同的广告投递时间");
    return "两个连接取到 " + stamps.text(0, 0) + " 和 " + stamps.text(1, 0);
  }

  std::string backupAndRestore(const std::string& stem) {
    std::string file = db::serverPath(folders_.backup, stem + ".bak");
    master_->execute("BACKUP DATABASE " + scratch_ + " TO DISK=N" + db::quote(file) + " WITH INIT");
    // Reads the file list back from the backup, so a file the service account cannot read fails
    // here, before the restore.
    auto files = master_->query("RESTORE FILELISTONLY FROM DISK=N" + db::quote(file));
    std::string restored = scratch_ + "_r";
    std::string restoredStem = db::uniqueFileStem(restored, std::chrono::system_clock::now());
    master_->execute(shell::serverRestoreStatement(restored, file, folders_, restoredStem));
    std::string rows;
    {
      auto connection = state_.openCatalog(restored);
      rows = connection->query("select count(*) from 市场辅助表").text(0, 0);
    }
    master_->execute("DROP DATABASE " + restored);
    // The count is compared as text; the restored copy is dropped before the comparison, so a
    // wrong count leaves nothing behind but the backup file.
    if (rows != "5") throw db::Error("恢复的测试数据库内容不对（市场辅助表有 " + rows + " 行）");
    return "已备份到 " + file + " 并恢复为另一个数据库（文件 " + restoredStem + ".mdf）；备份文件留在服务器上，可删除";
  }

  void step(const char* name, const std::string& advice, const std::function<std::string()>& action) {
    try {
      // The action's return value becomes the detail; any std::exception becomes a failure
      // carrying its what() text and this step's advice.
      results_.push_back({name, true, action(), {}});
    } catch (const std::exception& e) {
      results_.push_back({name, false, e.what(), advice});
    }
  }
  void fail(const char* name, const std::string& detail, const std::string& advice) {
    results_.push_back({name, false, detail, advice});
  }
  std::vector<CheckResult> finish() {
    // Every check is reported, the ones that could not run as failed.
    for (const auto& name : serverCheckNames()) {
      bool present = false;
      for (const auto& r : results_) present = present || r.name == name;
      if (!present) results_.push_back({name, false, "未执行：无法连接服务器", "先解决“连接服务器”的问题"});
    }
    return results_;
  }

  const state::ProgramState& state_;
  std::unique_ptr<db::Connection> master_;
  db::ServerFolders folders_;
  std::string scratch_;
  bool created_ = false;
  std::vector<CheckResult> results_;
};

}  // namespace

const std::vector<std::string>& serverCheckNames() {
  // Built once on first call and shared, so callers may keep the reference.
  static const std::vector<std::string> names{kConnect,    kServerFacts,   kScratch, kStamp,
                                              kReportLock, kBackupRestore, kDrop};
  return names;
}

std::vector<CheckResult> checkServer(const state::ProgramState& state) { return Checks(state).run(); }

std::string formatCheck(const CheckResult& result) {
  std::string text = std::string(result.passed ? "[通过] " : "[失败] ") + result.name + ": " + result.detail;
  // The advice line is added only to failures that have advice.
  if (!result.passed && !result.advice.empty()) text += "\n       处理: " + result.advice;
  return text;
}

}  // namespace admin
