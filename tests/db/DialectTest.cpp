/*
 * Checks by exact output text how SQL Server statements are rewritten for SQLite. translate sends
 * a whole batch through translateBatch, with a column lookup that knows only 投标排名, and joins the
 * resulting statements with " ; ". translateOne tokenizes and translates a single statement with a
 * lookup that returns no columns. Comparing the two paths shows that hints are dropped inside one
 * statement, while the empty DELETE statements that take the write lock show up only in batch
 * output.
 */
#include <gtest/gtest.h>

#include "db/Dialect.h"

namespace {

std::string translate(const std::string& sql) {
  // For 投标排名 the lookup returns 公司 and 广告费, so an insert without a column list into that table
  // gets the list "(公司,广告费)" added; every other table gets an empty list and keeps its insert as
  // written.
  db::AutoNumberedColumns autoNumbered = [](const std::string& table) {
    return table == "投标排名" ? std::vector<std::string>{"公司", "广告费"} : std::vector<std::string>{};
  };
  auto statements = db::translateBatch(sql, autoNumbered);
  std::string out;
  // The separator goes only between statements, so a one-statement batch comes back with no " ; "
  // at all.
  for (const auto& s : statements) out += (out.empty() ? "" : " ; ") + s;
  return out;
}

// One statement as the embedded engine translates it.
std::string translateOne(const std::string& sql) {
  return db::translateStatement(db::tokenize(sql), [](const std::string&) { return std::vector<std::string>{}; });
}

}  // namespace

// Worked examples from the cases: "top 1 ... order by a" loses its TOP and gains " LIMIT 1" after
// the collation at the end; a TOP inside a parenthesised subquery becomes a LIMIT inside those
// parentheses, before the outer LIMIT; len(x) becomes length(rtrim(x)), so trailing blanks do not
// count; "delete 广告费" gains FROM, but "delete from" is left as it is.
TEST(Dialect, TranslatesEachSqlServerConstruct) {
  struct Case {
    const char* tsql;
    const char* sqlite;
  } cases[] = {
      {"select sum(CONVERT(float, 单价)) from t", "select sum(CAST( 单价 AS REAL)) from t"},
      {"select convert(int,a+(b*2)) from t", "select CAST(a+(b*2) AS INTEGER) from t"},
      {"select cast(x as int) from t", "select cast(x as int) from t"},
      {"select ISNULL(max(a),0) from t", "select IFNULL(max(a),0) from t"},
      {"select top 1 * from t order by a", "select * from t order by a COLLATE Chinese_PRC_CI_AS LIMIT 1"},
      {"select top 10 a from t where (select top 2 b from u) > 0",
       "select a from t where (select b from u LIMIT 2) > 0 LIMIT 10"},
      {"select * from t order by len(公司),公司",
       "select * from t order by length(rtrim(公司)) COLLATE Chinese_PRC_CI_AS,公司 COLLATE Chinese_PRC_CI_AS"},
      {"insert into x values(getdate())", "insert into x values(datetime('now','localtime'))"},
      {"delete 广告费 where 公司='U1'", "delete FROM 广告费 where 公司='U1'"},
      {"delete from 广告费", "delete from 广告费"},
      {"insert into 投标排名 values('U1',3)", "insert into 投标排名(公司,广告费) values('U1',3)"},
      {"insert into 广告费 values('U1',3)", "insert into 广告费 values('U1',3)"},
      {"select *,(case when 市场='本地' then 1 end ) i市场 from t order by i市场",
       "select *,(case when 市场='本地' then 1 end ) i市场 from t order by i市场 COLLATE Chinese_PRC_CI_AS"},
      {"select N'本地'", "select '本地'"},
      {"update a set b='1'; delete c", "update a set b='1' ; delete FROM c"},
      // Literals compared with a code column lose their trailing blanks; other literals do not.
      {"select * from t where 公司='U9 ' and 备注='x '", "select * from t where 公司='U9' and 备注='x '"},
      {"select * from t where 选择公司<>' '", "select * from t where 选择公司<>''"},
      {"select * from t where 'U1 ' = t.公司编号", "select * from t where 'U1' = t.公司编号"},
      {"select * from t where 订单号 not in ('1P1 ', 'it''s ')",
       "select * from t where 订单号 not in ('1P1', 'it''s')"},
      {"update t set 选择公司=N'U2 ' where 订单号 >= '1 '", "update t set 选择公司='U2' where 订单号 >= '1'"},
      {"insert into t values('U3 ')", "insert into t values('U3 ')"},
  };
  // Each failure message shows the source statement, so a broken rewrite can be traced to its
  // case.
  for (const auto& c : cases) EXPECT_EQ(translate(c.tsql), c.sqlite) << c.tsql;
}

// Every ORDER BY and GROUP BY term is compared with the console's Chinese collation, its
// direction kept after it, whatever the clause's neighbours.
TEST(Dialect, OrdersAndGroupsTextWithTheChineseCollation) {
  // The having clause gets no collation, while the group by before it and the order by after it
  // both do; inside the subquery only its own group by term gets one.
  struct Case {
    const char* tsql;
    const char* sqlite;
  } cases[] = {
      {"select * from t order by 年度,市场 desc, 产品 ASC",
       "select * from t order by 年度 COLLATE Chinese_PRC_CI_AS,市场 COLLATE Chinese_PRC_CI_AS desc, 产品 COLLATE "
       "Chinese_PRC_CI_AS ASC"},
      {"select a,sum(CONVERT(float, b)) s from t group by a having sum(b)>1 order by sum(CONVERT(float, b)) desc,a",
       "select a,sum(CAST( b AS REAL)) s from t group by a COLLATE Chinese_PRC_CI_AS having sum(b)>1 order by "
       "sum(CAST( b AS REAL)) COLLATE Chinese_PRC_CI_AS desc,a COLLATE Chinese_PRC_CI_AS"},
      {"select top 3 a from t order by (case when a='x' then 1 end), b",
       "select a from t order by (case when a='x' then 1 end) COLLATE Chinese_PRC_CI_AS, b COLLATE Chinese_PRC_CI_AS "
       "LIMIT 3"},
      {"select a from t where b in (select c from u group by c) order by 1",
       "select a from t where b in (select c from u group by c COLLATE Chinese_PRC_CI_AS) order by 1 COLLATE "
       "Chinese_PRC_CI_AS"},
      {"select a from t order by a union select b from u",
       "select a from t order by a COLLATE Chinese_PRC_CI_AS union select b from u"},
  };
  // In the union case only the terms of the first select's order by are collated; the select after
  // union has no ORDER BY, so it is left as written.
  for (const auto& c : cases) EXPECT_EQ(translate(c.tsql), c.sqlite) << c.tsql;
}

// SQL Server's table hints mean nothing to an engine that locks the whole database: dropped, with
// anything after them kept. WITH before anything else than a list of hints stays.
TEST(Dialect, DropsTableHints) {
  // A dropped hint leaves the blanks on both sides of it, which is why two spaces sit between the
  // table name and the next keyword.
  struct Case {
    const char* tsql;
    const char* sqlite;
  } cases[] = {
      {"select * from t with (nolock) where a=1", "select * from t  where a=1"},
      {"select 财务标志 from 公司业务标志信息 with (updlock, holdlock) where 公司名称='U3'",
       "select 财务标志 from 公司业务标志信息  where 公司名称='U3'"},
      {"update t set a=(select isnull(max(a),1)+1 from t with (tablockx,holdlock) where a<>0) where b='U1'",
       "update t set a=(select IFNULL(max(a),1)+1 from t  where a<>0) where b='U1'"},
      {"update t WITH (ROWLOCK) set a=1", "update t  set a=1"},
      {"select * from t a with (READPAST, UPDLOCK) join u b with(nolock) on a.x=b.x",
       "select * from t a  join u b  on a.x=b.x"},
      {"select * from t with (xlock, paglock, tablock, serializable, repeatableread, readuncommitted, readcommitted)",
       "select * from t "},
      {"select * from t with (nolock, index(ix))", "select * from t with (nolock, index(ix))"},
      {"with x as (select 1 a) select a from x", "with x as (select 1 a) select a from x"},
      {"select * from t where a='with (nolock)'", "select * from t where a='with (nolock)'"},
  };
  // A hint list with index(ix) in it is left whole, because not every entry is a hint; a CTE's
  // WITH and a WITH inside a quoted literal are left as well.
  for (const auto& c : cases) EXPECT_EQ(translateOne(c.tsql), c.sqlite) << c.tsql;
}

// A read under an update or exclusive lock takes SQLite's write lock first (an empty DELETE on
// the table), as a server takes its lock before reading; a shared hint takes none.
TEST(Dialect, TakesTheWriteLockBeforeAReadUnderAnUpdateLock) {
  // The batch path adds one "DELETE FROM table WHERE 0" for each table under updlock, tablockx or
  // xlock. The condition matches no row, so nothing is deleted, but SQLite still takes its write
  // lock before the read.
  struct Case {
    const char* tsql;
    const char* sqlite;
  } cases[] = {
      {"select 财务标志 from 公司业务标志信息 with (updlock, holdlock) where 公司名称='U3'",
       "DELETE FROM 公司业务标志信息 WHERE 0 ; select 财务标志 from 公司业务标志信息  where 公司名称='U3'"},
      {"update t set a=(select max(a) from t with (tablockx, holdlock)) where b=1",
       "DELETE FROM t WHERE 0 ; update t set a=(select max(a) from t ) where b=1"},
      {"select * from t x with (xlock) join u as y with (updlock) on x.a=y.a",
       "DELETE FROM t WHERE 0 ; DELETE FROM u WHERE 0 ; select * from t x  join u as y  on x.a=y.a"},
      {"select * from t with (holdlock, nolock)", "select * from t "},
  };
  // In the join case the locks come in the order the tables appear (t, then u), and each comes
  // ahead of the statement itself. holdlock with nolock takes no lock, but the hint is still
  // dropped.
  for (const auto& c : cases) EXPECT_EQ(translate(c.tsql), c.sqlite) << c.tsql;
}

TEST(Dialect, LeavesTextInsideQuotesAlone) {
  // Each string is quoted only inside its literal; the semicolon that would otherwise split the
  // batch and the "--" that would otherwise start a comment must both survive untouched.
  const char* untouched[] = {
      "select * from t where a='select top 1 len(x) isnull(getdate()) convert(float, y)'",
      "insert into t values('delete t where; drop database zaz', 'it''s; top 5')",
      "update t set a='--' where b='x'",
  };
  for (const char* sql : untouched) EXPECT_EQ(translate(sql), sql);
}
