#include "db/Schema.h"

#include <set>

#include "db/Quote.h"

namespace db {

namespace {

// Text compares like SQL Server's default collation: trailing blanks do not count, and in code
// columns letter case does not count either.
constexpr const char* T = " TEXT COLLATE RTRIM";
constexpr const char* C = " TEXT COLLATE NOCASE";
// Columns that statements sum, compare or order without converting.
constexpr const char* N = " NUMERIC";

struct Column {
  std::string name;
  const char* type;
};

struct Table {
  std::string name;
  std::vector<Column> columns;
  bool autoNumbered = false;
};

std::vector<Column> numbered(const std::string& prefix, int from, int to) {
  std::vector<Column> out;
  for (int i = from; i <= to; ++i) out.push_back({prefix + std::to_string(i), T});
  return out;
}

std::vector<Table> tables() {
  std::vector<Table> list;
  list.push_back({"规则库_重要参数", {{"数据库版本", T}, {"企业数量", T}, {"经营年度", T}, {"股东资本", T}}});
  list.push_back({"系统参数", {{"年度业务点", T}}});
  list.push_back({"规则库_分数", {{"手工生产线", T},   {"半自动生产线", T}, {"全自动生产线", T}, {"柔性生产线", T},
                                  {"本地市场开发", T}, {"区域市场开发", T}, {"国内市场开发", T}, {"亚洲市场开发", T},
                                  {"国际市场开发", T}, {"P1产品开发", T},   {"P2产品开发", T},   {"P3产品开发", T},
                                  {"P4产品开发", T},   {"ISO9000", T},      {"ISO14000", T},     {"本地老大", T},
                                  {"区域老大", T},     {"国内老大", T},     {"亚洲老大", T},     {"国际老大", T},
                                  {"广告延时扣分", T}, {"报表延时扣分", T}, {"报表错误扣分", T}, {"高利贷扣分", T},
                                  {"大厂房", T},       {"小厂房", T},       {"超手工生产线", T}}});
  list.push_back({"市场辅助表", {{"市场", T}, {"顺序", T}}});
  {
    std::vector<Column> columns{{"公司编号", C}, {"密码", T}, {"公司名称", T}, {"股本", T}, {"状态", T}, {"业务", T}};
    for (auto& c : numbered("备用", 1, 10)) columns.push_back(c);
    columns.push_back({"当前权益", T});
    list.push_back({"公司信息", columns});
  }
  list.push_back({"公司业务标志信息", {{"公司名称", C}, {"广告投递时间", N}, {"财务标志", T}, {"经营标志", T}}});
  list.push_back({"市场预测", {{"年度", T}, {"市场", C}, {"产品", C}, {"产量", T}, {"单价", T}}});
  list.push_back({"市场订单",
                  {{"订单号", C},
                   {"产品", C},
                   {"数量", N},
                   {"单价", T},
                   {"总额", N},
                   {"账期", T},
                   {"条件1", T},
                   {"市场", T},
                   {"年度", T},
                   {"选择公司", C},
                   {"开始时间", T},
                   {"到期时间", T},
                   {"完毕标志", T},
                   {"条件2", T},
                   {"条件3", T}}});
  list.push_back({"竞拍订单",
                  {{"订单号", C},
                   {"市场", T},
                   {"产品", C},
                   {"数量", T},
                   {"条件2", T},
                   {"条件3", T},
                   {"单价", T},
                   {"总额", T},
                   {"账期", T},
                   {"条件1", T},
                   {"选择公司", C},
                   {"年度", T},
                   {"备注", T}}});
  list.push_back({"广告费",
                  {{"市场", T},
                   {"P1", N},
                   {"P2", N},
                   {"P3", N},
                   {"P4", N},
                   {"ISO9000", T},
                   {"ISO14000", T},
                   {"公司", C},
                   {"年度", T}}});
  list.push_back({"销售排名表", {{"公司", C}, {"年度", T}, {"市场", T}, {"总额", T}, {"排名", T}, {"违约", T}}});
  list.push_back({"投标排名",
                  {{"序号", " INTEGER PRIMARY KEY AUTOINCREMENT"},
                   {"公司", C},
                   {"广告费", N},
                   {"广告综合", N},
                   {"上年排名", N},
                   {"随机号", N},
                   {"优先权", T}},
                  true});
  list.push_back({"违约情况", {{"订单号", C}, {"公司", C}, {"市场", T}, {"年度", T}}});
  list.push_back({"T综合费用明细表",
                  {{"公司名称", C},
                   {"经营年度", T},
                   {"管理费", T},
                   {"广告费", T},
                   {"维修费", T},
                   {"租金", T},
                   {"转产费", T},
                   {"市场准入开拓", T},
                   {"ISO资格认证", T},
                   {"产品研发", T},
                   {"其他", T},
                   {"合计", T}}});
  list.push_back({"T利润表",
                  {{"公司名称", C},
                   {"经营年度", T},
                   {"销售收入", T},
                   {"直接成本", T},
                   {"毛利", T},
                   {"综合费用", T},
                   {"折旧前利润", T},
                   {"折旧", T},
                   {"支付利息前利润", T},
                   {"财务支出", T},
                   {"其他收入", T},
                   {"税前利润", T},
                   {"所得税", T},
                   {"净利润", T}}});
  list.push_back({"T资产负债表",
                  {{"公司名称", C},
                   {"经营年度", T},
                   {"现金", T},
                   {"应收款", T},
                   {"在制品", T},
                   {"成品", T},
                   {"原料", T},
                   {"土地和建筑", T},
                   {"机器与设备", T},
                   {"在建工程", T},
                   {"长期借款", T},
                   {"短期借款", T},
                   {"应付账款", T},
                   {"应交税费", T},
                   {"一年到期长债", T},
                   {"股东资本", T},
                   {"利润留存", T},
                   {"年度净利", T}}});
  {
    auto columns = numbered("项目", 1, 26);
    columns.push_back({"总分", T});
    columns.push_back({"公司", C});
    list.push_back({"分数", columns});
  }
  return list;
}

// The empty text written into a numeric column reads back as 0, as SQL Server converts it.
std::vector<std::string> emptyAsZeroTriggers(const Table& table) {
  std::vector<std::string> out;
  std::string set;
  std::string when;
  for (const auto& c : table.columns) {
    if (c.type != N) continue;
    set += std::string(set.empty() ? "" : ",") + c.name + "=CASE WHEN typeof(" + c.name + ")='text' AND trim(" +
           c.name + ")='' THEN 0 ELSE " + c.name + " END";
    when +=
        std::string(when.empty() ? "" : " OR ") + "(typeof(NEW." + c.name + ")='text' AND trim(NEW." + c.name + ")='')";
  }
  if (set.empty()) return out;
  for (const char* event : {"INSERT", "UPDATE"}) {
    out.push_back("CREATE TRIGGER " + table.name + "_空值为零_" + event + " AFTER " + event + " ON " + table.name +
                  " WHEN " + when + " BEGIN UPDATE " + table.name + " SET " + set + " WHERE rowid=NEW.rowid; END");
  }
  return out;
}

}  // namespace

const std::vector<ContractTable>& contractTables() {
  static const std::vector<ContractTable> list = [] {
    std::vector<ContractTable> out;
    for (const auto& table : tables()) {
      ContractTable contract{table.name, {}, {}};
      for (const auto& c : table.columns) {
        contract.columns.push_back(c.name);
        if (c.type == C) contract.codeColumns.push_back(c.name);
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
    std::string on = std::string(event) == "UPDATE" ? "UPDATE OF " + columns : std::string(event);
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

void createSchema(Connection& connection) {
  for (const auto& table : tables()) {
    std::string sql = "CREATE TABLE " + table.name + "(";
    for (size_t i = 0; i < table.columns.size(); ++i)
      sql += (i ? ", " : "") + table.columns[i].name + table.columns[i].type;
    sql += ")";
    connection.execute(sql);
    for (const auto& trigger : emptyAsZeroTriggers(table)) connection.execute(trigger);
  }
  for (const auto& table : contractTables())
    for (const auto& trigger : codeTriggers(table)) connection.execute(trigger.sql);
  for (const auto& index : contractIndexes()) connection.execute(index.sql);
}

void insertStandardData(Connection& connection) {
  connection.execute(std::string("insert into 规则库_重要参数 values(") + quote(kDatabaseVersion) + ",'16','6','50')");
  connection.execute("insert into 系统参数 values('1')");
  std::string points;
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
  open("Initial Catalog=master;Data Source=", dataPath)->execute("CREATE DATABASE " + name);
  auto connection = open("Initial Catalog=" + name + ";Data Source=", dataPath);
  Transaction transaction(*connection);
  createSchema(*connection);
  insertStandardData(*connection);
  transaction.commit();
}

}  // namespace db
