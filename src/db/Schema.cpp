/*
 * Describes each table of zaz as a list of named columns, each with a kind and a width, in
 * contract order. From that list it derives, once and on first use, the cached ContractTable list,
 * the set of code column names, the SQLite triggers that trim trailing blanks from codes and the
 * console's indexes. createSchema runs the rendered statements of db/SchemaDdl.h on a connection,
 * and insertStandardData writes the fixed rows with values() lists that follow column order.
 * createStandardDatabase creates a database through the embedded engine and fills it inside one
 * transaction.
 */
#include "db/Schema.h"

#include <set>

#include "db/Quote.h"
#include "db/SchemaDdl.h"

namespace db {

namespace {

using Column = ContractColumn;

// Widths of text on a server, in characters: codes are short; other text holds names, market
// and year codes, numbers written as text (at most 17 digits with sign, point and exponent) and
// the conditions of orders.
constexpr int kCodeWidth = 20;
constexpr int kTextWidth = 50;
constexpr int kNoteWidth = 200;

// Code columns always take kCodeWidth and text columns take kTextWidth unless a width is given;
// numbers and keys get width 0, which serverType does not read.
Column code(std::string name) { return {std::move(name), ColumnKind::Code, kCodeWidth}; }
Column text(std::string name, int width = kTextWidth) { return {std::move(name), ColumnKind::Text, width}; }
Column number(std::string name) { return {std::move(name), ColumnKind::Number, 0}; }
Column key(std::string name) { return {std::move(name), ColumnKind::Key, 0}; }

struct Table {
  std::string name;
  std::vector<Column> columns;
};

std::vector<Column> texts(std::initializer_list<const char*> names) {
  std::vector<Column> out;
  for (const char* n : names) out.push_back(text(n));
  return out;
}

// Text columns named prefix plus each number from from to to, inclusive: ("备用", 1, 10) gives 备用1
// to 备用10.
std::vector<Column> numbered(const std::string& prefix, int from, int to) {
  std::vector<Column> out;
  for (int i = from; i <= to; ++i) out.push_back(text(prefix + std::to_string(i)));
  return out;
}

std::vector<Column> join(std::vector<Column> a, const std::vector<Column>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The order of tables here is the order of the CREATE statements, and the order of columns is the
// contract order that the values() lists of insertStandardData rely on.
std::vector<Table> tables() {
  std::vector<Table> list;
  list.push_back({"规则库_重要参数", texts({"数据库版本", "企业数量", "经营年度", "股东资本"})});
  list.push_back({"系统参数", texts({"年度业务点"})});
  // There are 27 columns, matching the 27 values of standardScorePoints in order.
  list.push_back({"规则库_分数",
                  texts({"手工生产线",   "半自动生产线", "全自动生产线", "柔性生产线",   "本地市场开发", "区域市场开发",
                         "国内市场开发", "亚洲市场开发", "国际市场开发", "P1产品开发",   "P2产品开发",   "P3产品开发",
                         "P4产品开发",   "ISO9000",      "ISO14000",     "本地老大",     "区域老大",     "国内老大",
                         "亚洲老大",     "国际老大",     "广告延时扣分", "报表延时扣分", "报表错误扣分", "高利贷扣分",
                         "大厂房",       "小厂房",       "超手工生产线"})});
  list.push_back({"市场辅助表", texts({"市场", "顺序"})});
  // 公司编号 and the five columns after it come first, then 备用1 to 备用10, then 当前权益; the teacher row of
  // insertStandardData gives one value for each, in this order.
  list.push_back({"公司信息", join(join({code("公司编号"), text("密码", kPasswordWidth), text("公司名称", kNoteWidth),
                                         text("股本"), text("状态"), text("业务")},
                                        numbered("备用", 1, 10)),
                                   {text("当前权益")})});
  list.push_back({"公司业务标志信息", {code("公司名称"), number("广告投递时间"), text("财务标志"), text("经营标志")}});
  list.push_back({"市场预测", {text("年度"), code("市场"), code("产品"), text("产量"), text("单价")}});
  list.push_back({"市场订单",
                  {code("订单号"), code("产品"), number("数量"), text("单价"), number("总额"), text("账期"),
                   text("条件1"), text("市场"), text("年度"), code("选择公司"), text("开始时间"), text("到期时间"),
                   text("完毕标志"), text("条件2"), text("条件3")}});
  list.push_back(
      {"竞拍订单",
       {code("订单号"), text("市场"), code("产品"), text("数量"), text("条件2"), text("条件3"), text("单价"),
        text("总额"), text("账期"), text("条件1"), code("选择公司"), text("年度"), text("备注", kNoteWidth)}});
  list.push_back({"广告费",
                  {text("市场"), number("P1"), number("P2"), number("P3"), number("P4"), text("ISO9000"),
                   text("ISO14000"), code("公司"), text("年度")}});
  list.push_back({"销售排名表", {code("公司"), text("年度"), text("市场"), text("总额"), text("排名"), text("违约")}});
  list.push_back({"投标排名",
                  {key("序号"), code("公司"), number("广告费"), number("广告综合"), number("上年排名"),
                   number("随机号"), text("优先权")}});
  list.push_back({"违约情况", {code("订单号"), code("公司"), text("市场"), text("年度")}});
  list.push_back({"T综合费用明细表",
                  join({code("公司名称")}, texts({"经营年度", "管理费", "广告费", "维修费", "租金", "转产费",
                                                  "市场准入开拓", "ISO资格认证", "产品研发", "其他", "合计"}))});
  list.push_back({"T利润表", join({code("公司名称")},
                                  texts({"经营年度", "销售收入", "直接成本", "毛利", "综合费用", "折旧前利润", "折旧",
                                         "支付利息前利润", "财务支出", "其他收入", "税前利润", "所得税", "净利润"}))});
  list.push_back({"T资产负债表",
                  join({code("公司名称")}, texts({"经营年度", "现金", "应收款", "在制品", "成品", "原料", "土地和建筑",
                                                  "机器与设备", "在建工程", "长期借款", "短期借款", "应付账款",
                                                  "应交税费", "一年到期长债", "股东资本", "利润留存", "年度净利"}))});
  list.push_back({"分数", join(numbered("项目", 1, 26), {text("总分"), code("公司")})});
  return list;
}

}  // namespace

const std::vector<ContractTable>& contractTables() {
  // A function-local static is built once, on the first call, with thread-safe initialisation.
  // described keeps the full columns, while columns and codeColumns are filled with names in the
  // same order.
  static const std::vector<ContractTable> list = [] {
    std::vector<ContractTable> out;
    for (const auto& table : tables()) {
      ContractTable contract{table.name, table.columns, {}, {}};
      for (const auto& c : table.columns) {
        contract.columns.push_back(c.name);
        if (c.kind == ColumnKind::Code) contract.codeColumns.push_back(c.name);
      }
      out.push_back(std::move(contract));
    }
    return out;
  }();
  return list;
}

bool isCodeColumn(std::string_view name) {
  // Asked for every word of every statement: a set built once.
  static const std::set<std::string, std::less<>> names = [] {
    std::set<std::string, std::less<>> out;
    for (const auto& table : contractTables()) out.insert(table.codeColumns.begin(), table.codeColumns.end());
    return out;
  }();
  return names.find(name) != names.end();
}

std::vector<Trigger> codeTriggers(const ContractTable& table) {
  std::vector<Trigger> out;
  if (table.codeColumns.empty()) return out;
  std::string set;
  std::string when;
  std::string columns;
  for (const auto& c : table.codeColumns) {
    // GLOB compares exactly, whatever the column's collation; only text can end in a blank.
    set += (set.empty() ? "" : ",") + c + "=CASE WHEN " + c + " GLOB '* ' THEN rtrim(" + c + ",' ') ELSE " + c + " END";
    when += (when.empty() ? "" : " OR ") + std::string("NEW.") + c + " GLOB '* '";
    columns += (columns.empty() ? "" : ",") + c;
  }
  for (const char* event : {"INSERT", "UPDATE"}) {
    std::string name = table.name + "_代码去尾空格_" + event;
    // The UPDATE trigger fires only when an update names a code column. After its own rewrite no
    // code ends in a blank, so its WHEN is false for any further firing.
    std::string on = std::string(event) == "UPDATE" ? "UPDATE OF " + columns : std::string(event);
    // IF NOT EXISTS lets these statements run again on a file that already has the triggers; their
    // names read like 违约情况_代码去尾空格_INSERT.
    out.push_back({name, "CREATE TRIGGER IF NOT EXISTS " + name + " AFTER " + on + " ON " + table.name + " WHEN " +
                             when + " BEGIN UPDATE " + table.name + " SET " + set + " WHERE rowid=NEW.rowid; END"});
  }
  return out;
}

const std::vector<Index>& contractIndexes() {
  static const std::vector<Index> list = [] {
    const std::vector<std::pair<std::string, std::vector<std::string>>> wanted{
        {"市场订单", {"订单号"}},
        {"市场订单", {"年度", "市场", "产品"}},
        {"广告费", {"年度", "市场"}},
        {"销售排名表", {"年度", "市场"}},
        {"违约情况", {"年度", "市场"}},
        {"T综合费用明细表", {"公司名称", "经营年度"}},
        {"T利润表", {"公司名称", "经营年度"}},
        {"T资产负债表", {"公司名称", "经营年度"}},
    };
    std::vector<Index> out;
    // Each name joins the table and its columns: ("市场订单", {年度, 市场, 产品}) gives 市场订单_年度_市场_产品_索引 ON
    // 市场订单(年度,市场,产品).
    for (const auto& [table, columns] : wanted) {
      std::string name = table;
      std::string list;
      for (const auto& c : columns) {
        name += "_" + c;
        list += (list.empty() ? "" : ",") + c;
      }
      name += "_索引";
      out.push_back({name, table, columns, "CREATE INDEX IF NOT EXISTS " + name + " ON " + table + "(" + list + ")"});
    }
    return out;
  }();
  return list;
}

const std::vector<std::string>& standardScorePoints() {
  static const std::vector<std::string> points{"5",  "7",  "10", "10", "7", "7",  "8",  "9",  "10",
                                               "7",  "8",  "9",  "10", "8", "10", "10", "10", "10",
                                               "10", "10", "1",  "1",  "5", "5",  "10", "7",  "3"};
  return points;
}

void createSchema(Connection& connection, bool engineIsServer) {
  for (const auto& statement : engineIsServer ? serverSchema() : embeddedSchema()) connection.execute(statement);
}

void createSchema(Connection& connection) { createSchema(connection, false); }

void insertStandardData(Connection& connection) {
  // The version constant comes first, followed by the three other parameters, in the column order
  // of 规则库_重要参数.
  connection.execute(std::string("insert into 规则库_重要参数 values(") + quote(kDatabaseVersion) + ",'16','6','50')");
  connection.execute("insert into 系统参数 values('1')");
  std::string points;
  // Each point value is quoted, and all are joined with commas into one values() list.
  for (const auto& p : standardScorePoints()) points += (points.empty() ? "" : ",") + quote(p);
  connection.execute("insert into 规则库_分数 values(" + points + ")");
  connection.execute(
      "insert into 市场辅助表 values('本地','1');insert into 市场辅助表 values('区域','2');"
      "insert into 市场辅助表 values('国内','3');insert into 市场辅助表 values('亚洲','4');"
      "insert into 市场辅助表 values('国际','5')");
  connection.execute(std::string("insert into 公司信息 values('S1',") + quote(kDefaultTeacherPassword) +
                     ",'教师','','1','教师管理','','','','','','','','','','','')");
}

void createStandardDatabase(const std::filesystem::path& dataPath, const std::string& name) {
  // The empty Data Source makes open pick the embedded engine. The master connection is a
  // temporary, closed at the end of this statement before the new database is opened.
  open("Initial Catalog=master;Data Source=", dataPath)->execute("CREATE DATABASE " + name);
  auto connection = open("Initial Catalog=" + name + ";Data Source=", dataPath);
  // Schema and standard data are written under one transaction, which is committed only after
  // every statement has run.
  Transaction transaction(*connection);
  createSchema(*connection);
  insertStandardData(*connection);
  transaction.commit();
}

}  // namespace db
