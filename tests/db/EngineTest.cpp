/*
 * Runs statements on a TempDatabase that already holds the standard tables and rows. It checks
 * what the engine gives back as text: numbers as plain decimals, NULL kept apart from empty text,
 * code columns compared without trailing blanks or case, and empty text in numeric columns read as
 * zero. Further tests cover db::quote and db::escape, appendRow, transactions that roll back
 * unless committed, and a second connection. A company's plain SQLite connection reads the same
 * file, and a server name in the connection string is refused.
 */
#include <gtest/gtest.h>

#include "db/Quote.h"
#include "support/CompanyProgram.h"
#include "support/TempDatabase.h"

using testing_support::TempDatabase;

TEST(Engine, NumbersReadBackAsPlainDecimals) {
  TempDatabase db;
  auto& c = db.connection();
  c.execute("insert into 市场预测 values('1','L','P1','40','5.0')");
  // The text '5.0' converted to float reads back as "5", and 0.1+0.2 reads back as "0.3" rather
  // than its long binary form. cast('47.9' as int) cuts the fraction off to 47.
  EXPECT_EQ(db.scalar("select CONVERT(float, 单价) from 市场预测"), "5");
  EXPECT_EQ(db.scalar("select CONVERT(float, 单价)*1.5 from 市场预测"), "7.5");
  EXPECT_EQ(db.scalar("select 0.1+0.2"), "0.3");
  EXPECT_EQ(db.scalar("select cast('47.9' as int)"), "47");
  EXPECT_EQ(db.scalar("select sum(CONVERT(float, 产量)) from 市场预测"), "40");
}

TEST(Engine, NullIsToldApartFromEmptyText) {
  TempDatabase db;
  // The column lookup finds "b" when asked for "B". An unknown column name and row 1 of a one-row
  // result both throw.
  auto rows = db.connection().query("select NULL a, '' b, ISNULL(NULL,'x') c");
  ASSERT_EQ(rows.rowCount(), 1u);
  EXPECT_TRUE(rows.isNull(0, 0));
  EXPECT_FALSE(rows.isNull(0, rows.columnIndex("b")));
  EXPECT_EQ(rows.text(0, "B"), "");
  EXPECT_EQ(rows.text(0, "c"), "x");
  EXPECT_THROW(rows.text(0, "missing"), db::Error);
  EXPECT_THROW(rows.text(1, 0), db::Error);
}

TEST(Engine, TextComparesIgnoreTrailingBlanksAndCaseOfCodes) {
  TempDatabase db;
  auto& c = db.connection();
  c.execute("insert into 市场订单 values('1P1-01','P1','3','5.5','17','1','','本地','1','u4','','','','','')");
  // An empty stored value matches ' ', an upper-case 'U4' finds the stored 'u4', and a lower-case
  // order number finds '1P1-01'.
  EXPECT_EQ(db.scalar("select count(*) from 市场订单 where 条件1=' '"), "1");
  EXPECT_EQ(db.scalar("select count(*) from 市场订单 where 选择公司='U4'"), "1");
  EXPECT_EQ(db.scalar("select count(*) from 市场订单 where 市场='本地 '"), "1");
  EXPECT_EQ(db.scalar("select count(*) from 市场订单 where 订单号='1p1-01'"), "1");
}

TEST(Engine, EmptyTextInNumericColumnsReadsAsZero) {
  TempDatabase db;
  auto& c = db.connection();
  c.execute("insert into 广告费 values('本地','','2','','','0','0','U1','1')");
  c.execute("insert into 广告费 values('本地','3','','','','0','0','U2','1')");
  // U1's empty P1 reads 0, and the sums add U2's 3 to U1's 2 to give 5.
  EXPECT_EQ(db.scalar("select P1 from 广告费 where 公司='U1'"), "0");
  EXPECT_EQ(db.scalar("select sum(P1)+sum(P2) from 广告费"), "5");
  c.execute("insert into 公司业务标志信息 values('U1','','0','1')");
  c.execute("insert into 公司业务标志信息 values('U2','7','0','1')");
  // max over '' and '7' is 7; once both are '', max is 0 and the count under >0 drops to none.
  EXPECT_EQ(db.scalar("select max(广告投递时间) from 公司业务标志信息"), "7");
  EXPECT_EQ(db.scalar("select count(*) from 公司业务标志信息 where 广告投递时间>0"), "1");
  c.execute("update 公司业务标志信息 set 广告投递时间='' where 公司名称='U2'");
  EXPECT_EQ(db.scalar("select max(广告投递时间) from 公司业务标志信息"), "0");
  c.execute("update 市场订单 set 数量=''");
  c.execute("insert into 市场订单 values('1P1-01','P1','','5.5','','1','','本地','1','','','','','','')");
  // The inserted row's empty values satisfy both 总额<=1 and 数量=0, because each is read as zero.
  EXPECT_EQ(db.scalar("select count(*) from 市场订单 where 总额<=1 and 数量=0"), "1");
}

TEST(Engine, RunsTheRankingTableAndCaseOrdering) {
  TempDatabase db;
  auto& c = db.connection();
  c.execute("insert into 投标排名 values('U2',5,5,2,0.25,'0')");
  c.execute("insert into 投标排名 values('U1',5,5,1,0.75,'1')");
  // U1, inserted second, sorts first. Column 0 of its row reads "2" because the database numbered
  // it, and column 5 keeps "0.75" as written.
  auto rows = c.query("SELECT * From 投标排名 order by 优先权 desc, 广告费 desc, 上年排名");
  ASSERT_EQ(rows.rowCount(), 2u);
  EXPECT_EQ(rows.text(0, 1), "U1");
  EXPECT_EQ(rows.text(0, 0), "2");  // the database numbers the first column
  EXPECT_EQ(rows.text(0, 5), "0.75");
  c.execute("insert into 市场预测 values('1','C','P1','4','5')");
  c.execute("insert into 市场预测 values('1','L','P1','4','5')");
  // The case maps L to 1 and C to 5, so L sorts ahead of C, and the computed value can be read
  // under its alias i市场.
  auto sorted = c.query(
      "select *,(case when 市场='L' then 1 when 市场='R' then 2 when 市场='D' then 3 when 市场='I' then 4 when "
      "市场='C' then 5 end ) i市场 from 市场预测 order by i市场");
  ASSERT_EQ(sorted.rowCount(), 2u);
  EXPECT_EQ(sorted.text(0, "市场"), "L");
  EXPECT_EQ(sorted.text(1, "i市场"), "5");
  EXPECT_EQ(db.scalar("select top 1 公司 from 投标排名 order by 随机号"), "U2");
}

TEST(Engine, SortsCompanyCodesByLengthThenCode) {
  TempDatabase db;
  auto& c = db.connection();
  // The codes go in from U12 down to U1. Ordering by len and then by code gives U1…U12, where text
  // order alone would put U10, U11 and U12 before U2.
  for (int i = 12; i >= 1; --i)
    c.execute("insert into 公司业务标志信息 values('U" + std::to_string(i) + "','0','0','1')");
  auto rows = c.query("select 公司名称 from 公司业务标志信息 order by len(公司名称),公司名称");
  ASSERT_EQ(rows.rowCount(), 12u);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(rows.text(i, 0), "U" + std::to_string(i + 1));
}

TEST(Engine, QuotedValuesCannotChangeAStatement) {
  TempDatabase db;
  auto& c = db.connection();
  const std::string attacks[] = {"' or '1'='1", "x'; delete from 公司信息; --", "'", "a''b"};
  for (const auto& value : attacks) {
    // A quoted value matches no password, and inserting it stores exactly that text, which the
    // escaped literal then finds once. 公司信息 keeps its one row, so the delete text inside a value
    // never ran.
    EXPECT_EQ(c.query("select * from 公司信息 where 公司编号='S1' and 密码=" + db::quote(value)).rowCount(), 0u);
    c.execute("insert into 系统参数 values(" + db::quote(value) + ")");
    EXPECT_EQ(db.scalar("select count(*) from 系统参数 where 年度业务点='" + db::escape(value) + "'"), "1");
  }
  EXPECT_EQ(db.scalar("select count(*) from 公司信息"), "1");
}

TEST(Engine, AppendRowAndTransactionsAllOrNothing) {
  TempDatabase db;
  auto& c = db.connection();
  // appendRow takes one value for each of 投标排名's six columns, just like the plain inserts above,
  // and U3 reads back as the company.
  c.appendRow("投标排名", {"U3", "1", "1", "1", "0.5", "0"});
  EXPECT_EQ(db.scalar("select 公司 from 投标排名"), "U3");
  {
    // The transaction goes out of scope without a commit, so the delete is undone and the count
    // stays 1. The committed one below does empty the table.
    db::Transaction t(c);
    c.execute("delete from 公司信息");
  }
  EXPECT_EQ(db.scalar("select count(*) from 公司信息"), "1");
  {
    db::Transaction t(c);
    c.execute("delete from 投标排名");
    t.commit();
  }
  EXPECT_EQ(db.scalar("select count(*) from 投标排名"), "0");
  EXPECT_THROW(c.execute("select * from 没有这个表"), db::Error);
}

TEST(Engine, AnotherConnectionSeesCommittedWrites) {
  TempDatabase db;
  // The write on the second connection commits at once, and the first connection then reads 3.
  auto other = db.openNew();
  other->execute("update 系统参数 set 年度业务点='3'");
  EXPECT_EQ(db.scalar("select 年度业务点 from 系统参数 "), "3");
}

// The console sorts with a collation of its own, named in its statements only: a company's
// program with a plain SQLite connection opens, reads and sorts the file as before, and the
// stored schema names no collation of the console.
TEST(Engine, APlainClientStillReadsAndSortsTheFileTheConsoleSorted) {
  TempDatabase db;
  db.connection().execute("insert into 市场辅助表 values('亚洲','9')");
  // With its collation the console puts 本地 first. The plain connection, which only compares bytes,
  // puts 亚洲 first, and naming the console's collation in its statement fails.
  EXPECT_EQ(db.scalar("select 市场 from 市场辅助表 order by 市场"), "本地");
  testing_support::CompanyProgram company(db.dataPath() / "zaz.mdf");
  EXPECT_EQ(company.scalar("select count(*) from sqlite_master where sql like '%Chinese_PRC%'"), "0");
  EXPECT_EQ(company.column("select 市场 from 市场辅助表 where 顺序 in ('1','9') order by 市场"),
            (std::vector<std::string>{"亚洲", "本地"}));
  EXPECT_THROW(company.exec("select 市场 from 市场辅助表 order by 市场 collate Chinese_PRC_CI_AS"), std::runtime_error);
}

TEST(Engine, StandardDataIsInPlace) {
  TempDatabase db;
  // These checks pin the standard content the tests rely on: the version row, five markets with 国际
  // at position 5, and the column counts of the main tables.
  EXPECT_EQ(db.scalar("select 数据库版本 from 规则库_重要参数"), "V5.16");
  EXPECT_EQ(db.connection().query("select * from 规则库_分数").columnCount(), 27u);
  EXPECT_EQ(db.scalar("select count(*) from 市场辅助表"), "5");
  EXPECT_EQ(db.scalar("select 市场 from 市场辅助表 where 顺序='5'"), "国际");
  EXPECT_EQ(db.connection().query("select * from 公司信息").columnCount(), 17u);
  EXPECT_EQ(db.connection().query("select * from T资产负债表").columnCount(), 18u);
  EXPECT_EQ(db.connection().query("select * from 市场订单").columnCount(), 15u);
  EXPECT_EQ(db.connection().query("select * from 分数").columnCount(), 28u);
}

TEST(Engine, AServerNameGoesToThatServerAndItsFailureNamesIt) {
  testing_support::TempFolder folder;
  try {
    // A Data Source naming a server is sent to that server instead of the embedded engine, and the
    // failure must name it. With an empty Data Source the parser gives an empty server along with
    // the other settings.
    db::open("Provider=SQLOLEDB.1;User ID=sa;Initial Catalog=master;Data Source=classroom", folder.path());
    FAIL() << "a SQL Server name must not open the embedded engine";
  } catch (const db::Error& e) {
    EXPECT_NE(std::string(e.what()).find("classroom"), std::string::npos);
  }
  auto settings =
      db::parseConnectionString("Provider=SQLOLEDB.1;User ID=sa;password=x;Initial Catalog=zaz;Data Source=");
  EXPECT_EQ(settings.catalog, "zaz");
  EXPECT_EQ(settings.user, "sa");
  EXPECT_EQ(settings.password, "x");
  EXPECT_EQ(settings.server, "");
}
