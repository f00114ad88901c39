#include <gtest/gtest.h>

#include "db/Dialect.h"

namespace {

std::string translate(const std::string& sql) {
  db::AutoNumberedColumns autoNumbered = [](const std::string& table) {
    return table == "投标排名" ? std::vector<std::string>{"公司", "广告费"} : std::vector<std::string>{};
  };
  auto statements = db::translateBatch(sql, autoNumbered);
  std::string out;
  for (const auto& s : statements) out += (out.empty() ? "" : " ; ") + s;
  return out;
}

}  // namespace

TEST(Dialect, TranslatesEachSqlServerConstruct) {
  struct Case {
    const char* tsql;
    const char* sqlite;
  } cases[] = {
      {"select sum(CONVERT(float, 单价)) from t", "select sum(CAST( 单价 AS REAL)) from t"},
      {"select convert(int,a+(b*2)) from t", "select CAST(a+(b*2) AS INTEGER) from t"},
      {"select cast(x as int) from t", "select cast(x as int) from t"},
      {"select ISNULL(max(a),0) from t", "select IFNULL(max(a),0) from t"},
      {"select top 1 * from t order by a", "select * from t order by a LIMIT 1"},
      {"select top 10 a from t where (select top 2 b from u) > 0",
       "select a from t where (select b from u LIMIT 2) > 0 LIMIT 10"},
      {"select * from t order by len(公司),公司", "select * from t order by length(rtrim(公司)),公司"},
      {"insert into x values(getdate())", "insert into x values(datetime('now','localtime'))"},
      {"delete 广告费 where 公司='U1'", "delete FROM 广告费 where 公司='U1'"},
      {"delete from 广告费", "delete from 广告费"},
      {"insert into 投标排名 values('U1',3)", "insert into 投标排名(公司,广告费) values('U1',3)"},
      {"insert into 广告费 values('U1',3)", "insert into 广告费 values('U1',3)"},
      {"select *,(case when 市场='本地' then 1 end ) i市场 from t order by i市场",
       "select *,(case when 市场='本地' then 1 end ) i市场 from t order by i市场"},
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
  for (const auto& c : cases) EXPECT_EQ(translate(c.tsql), c.sqlite) << c.tsql;
}

TEST(Dialect, LeavesTextInsideQuotesAlone) {
  const char* untouched[] = {
      "select * from t where a='select top 1 len(x) isnull(getdate()) convert(float, y)'",
      "insert into t values('delete t where; drop database zaz', 'it''s; top 5')",
      "update t set a='--' where b='x'",
  };
  for (const char* sql : untouched) EXPECT_EQ(translate(sql), sql);
}
