// The database contract kept when the companies' programs write the same file.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "CompanyProgram.h"
#include "db/Schema.h"
#include "db/Wait.h"

using engine_tests::CompanyProgram;
using engine_tests::DataFolder;
namespace fs = std::filesystem;

namespace {

// Code values as the companies' programs may write them: trailing blanks and any letter case.
void writeLikeACompany(CompanyProgram& company) {
  company.exec("insert into 市场订单 values('1P1-01 ','P1','3','5.5','17','1','','本地','1','u3 ','','','','','')");
  company.exec("insert into 市场订单 values('1P1-02','P1 ','2','5.5','11','1','','本地','1','U4','','','','','')");
  company.exec("update 市场订单 set 选择公司=' ' where 订单号='1P1-02'");
  company.exec("insert into 广告费 values('本地','1','0','0','0','0','0','U9 ','1')");
  company.exec("insert into 违约情况 values('1p1-01  ','U3 ','本地','1')");
  company.exec("update 公司业务标志信息 set 公司名称='U1 '");
}

}  // namespace

TEST(Contract, CodeColumnsIgnoreTrailingBlanksAndCaseForRowsOfAnyProgram) {
  DataFolder data;
  auto console = data.open();
  console->execute("insert into 公司业务标志信息 values('U1','0','0','1')");
  CompanyProgram company(data.file("zaz.mdf"));
  writeLikeACompany(company);
  // The same statements through the console and through the company's plain connection.
  struct Case {
    const char* sql;
    const char* expected;
  } cases[] = {
      {"select count(*) from 市场订单 where 选择公司='U3'", "1"},
      {"select count(*) from 市场订单 where 选择公司<>''", "1"},
      {"select count(*) from 市场订单 where 选择公司=''", "1"},
      {"select count(*) from 市场订单 where 产品='P1'", "2"},
      {"select 选择公司 from 市场订单 where 订单号='1p1-01'", "u3"},
      {"select count(*) from 广告费 where 公司='U9'", "1"},
      {"select count(*) from 违约情况 where 公司='U3' and 订单号='1P1-01'", "1"},
      {"select count(*) from 市场订单 a, 违约情况 b where a.订单号=b.订单号 and a.选择公司=b.公司", "1"},
      {"select length(公司名称) from 公司业务标志信息", "2"},
      {"select count(*) from 公司业务标志信息 where 公司名称='U1'", "1"},
  };
  for (const auto& c : cases) {
    auto rows = console->query(c.sql);
    EXPECT_EQ(rows.empty() ? "<no row>" : rows.text(0, 0), c.expected) << "console: " << c.sql;
    EXPECT_EQ(company.scalar(c.sql), c.expected) << "company: " << c.sql;
  }
  // The console's own literals lose their trailing blanks where they meet a code column.
  struct Literal {
    const char* sql;
    const char* expected;
  } literals[] = {
      {"select count(*) from 广告费 where 公司='U9 '", "1"},
      {"select count(*) from 广告费 where 'u9  '=公司", "1"},
      {"select count(*) from 广告费 where 公司 in ('U8','U9 ')", "1"},
      {"select count(*) from 市场订单 where 选择公司<>' '", "1"},
      {"select count(*) from 广告费 where 市场='本地 '", "1"},
  };
  for (const auto& c : literals) EXPECT_EQ(console->query(c.sql).text(0, 0), c.expected) << c.sql;
}

TEST(Contract, ADatabaseWithoutTheCodeTriggersOrIndexesGetsThemWhenOpenedOrRestored) {
  DataFolder data;
  fs::path backup = data.file("old backup");
  const std::string indexes = "select count(*) from sqlite_master where type='index' and name like '%_索引'";
  const std::string wanted = std::to_string(db::contractIndexes().size());
  {
    CompanyProgram company(data.file("zaz.mdf"));
    EXPECT_EQ(company.scalar(indexes), wanted);
    for (const auto& name : company.column("select name from sqlite_master where name like '%代码去尾空格%'"))
      company.exec("drop trigger " + name);
    for (const auto& index : db::contractIndexes()) company.exec("drop index " + index.name);
    company.exec("insert into 广告费 values('本地','1','0','0','0','0','0','U9 ','1')");
    EXPECT_EQ(company.scalar("select count(*) from 广告费 where 公司='U9'"), "0");
  }
  data.open("master")->execute("backup database zaz to disk='" + backup.string() + "'");
  // Opened: the codes already stored are trimmed and new ones are kept trimmed.
  {
    auto console = data.open();
    CompanyProgram company(data.file("zaz.mdf"));
    EXPECT_EQ(company.scalar("select count(*) from 广告费 where 公司='U9'"), "1");
    company.exec("insert into 广告费 values('本地','1','0','0','0','0','0','U8 ','1')");
    EXPECT_EQ(company.scalar("select count(*) from 广告费 where 公司='U8'"), "1");
    EXPECT_EQ(company.scalar(indexes), wanted);
  }
  // Restored: the restored database has them before anyone opens it.
  data.open("master")->execute("restore database other from disk='" + backup.string() + "'");
  CompanyProgram restored(data.file("other.mdf"));
  EXPECT_EQ(restored.scalar("select count(*) from 广告费 where 公司='U9'"), "1");
  EXPECT_EQ(restored.scalar("select count(*) from sqlite_master where name='广告费_代码去尾空格_UPDATE'"), "1");
  EXPECT_EQ(restored.scalar(indexes), wanted);
}

TEST(Contract, AStatementWaitsOutAnotherProgramsLongWriteTransaction) {
  DataFolder data;
  auto console = data.open();
  std::mutex mutex;
  std::vector<bool> reports;
  db::setWaitObserver([&](bool waiting) {
    std::lock_guard lock(mutex);
    reports.push_back(waiting);
  });
  std::atomic<bool> holding{false};
  // The company's program holds its write transaction for 12 seconds and then commits, whatever
  // the console does, so the test ends.
  std::thread company([&] {
    CompanyProgram program(data.file("zaz.mdf"));
    program.exec("BEGIN IMMEDIATE");
    program.exec("update 系统参数 set 年度业务点='5'");
    holding = true;
    std::this_thread::sleep_for(std::chrono::seconds(12));
    program.exec("COMMIT");
  });
  while (!holding) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::string error;
  try {
    db::Transaction transaction(*console);
    console->execute("update 系统参数 set 年度业务点=年度业务点+1");
    transaction.commit();
  } catch (const db::Error& e) {
    error = e.what();
  }
  company.join();
  db::setWaitObserver(nullptr);
  EXPECT_EQ(error, "");
  EXPECT_EQ(console->query("select 年度业务点 from 系统参数").text(0, 0), "6");
  EXPECT_EQ(reports, (std::vector<bool>{true, false}));
}
