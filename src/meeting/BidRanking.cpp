#include "meeting/BidRanking.h"

#include <cmath>
#include <stdexcept>

#include "core/Codes.h"
#include "core/Numeric.h"
#include "core/Text.h"
#include "db/Quote.h"

namespace meeting {

namespace {

constexpr int kListCompanyWidth = 800;  // twips; the figure columns are narrow
constexpr int kListFigureWidth = 650;
constexpr int kListHeaderHeight = 500;
constexpr int kListRowHeight = 360;

std::string q(const std::string& value) { return db::escape(value); }

// The product becomes a column name of a statement, so only the four products pass.
const std::string& checkedProduct(const std::string& product) {
  for (const auto& p : core::products())
    if (p == product) return p;
  throw std::invalid_argument("unknown product " + product);
}

void layOutList(core::TextGrid& list, const std::string& product, int dataRows) {
  list.resize(1 + dataRows, kListColumns);
  list.clear();
  list.fixedRows = 1;
  list.fixedColumns = 0;
  list.columnWidths.assign(kListColumns, kListFigureWidth);
  list.columnWidths[kListCompany] = kListCompanyWidth;
  list.rowHeights.assign(1 + dataRows, kListRowHeight);
  list.rowHeights[0] = kListHeaderHeight;
  const std::string headers[kListColumns] = {"公司", product, "9K", "14K", "广告总和", "上年排名"};
  for (int c = 0; c < kListColumns; ++c) list.setText(0, c, headers[c]);
}

// Whether the company has a default record in the market and year (any number of them).
bool inDefault(db::Connection& connection, const std::string& company, const std::string& market,
               const std::string& year) {
  auto rs = connection.query("select count(*) from 违约情况 where 公司='" + q(company) + "' and 市场='" + q(market) +
                             "' and 年度='" + q(year) + "'");
  return !rs.empty() && rs.number(0, 0) > 0;
}

}  // namespace

std::string previousYear(const std::string& currentYear) {
  std::string year = core::trim(currentYear);
  if (year.size() == 1 && year[0] >= '1' && year[0] <= '6') return std::string(1, static_cast<char>(year[0] - 1));
  return "";
}

std::string yearBefore(const std::string& currentYear) { return core::formatNumber(core::readNumber(currentYear) - 1); }

void 市场排序(db::Connection& connection, const std::string& market, const std::string& year) {
  const std::string where = "  WHERE  年度='" + q(year) + "' and 市场='" + q(market) + "'";
  // Company order breaks ties, so equal totals rank the same way on every engine and every run.
  auto rs = connection.query("SELECT 公司,总额 From 销售排名表" + where +
                             " order by convert(float,总额) desc,len(公司),公司");
  for (size_t i = 0; i < rs.rowCount(); ++i)
    connection.execute("update 销售排名表 set 排名='" + core::formatInt(static_cast<long long>(i + 1)) + "'" + where +
                       " and 公司='" + q(rs.text(i, 0)) + "'");
}

void 排名计算(db::Connection& connection, const std::string& currentYear) {
  const std::string p = previousYear(currentYear);
  const std::string before = yearBefore(currentYear);
  db::Transaction transaction(connection);
  auto totals =
      connection.query("SELECT 选择公司,市场,sum(CONVERT(float, 总额)) AS 销售总和 From 市场订单 WHERE 年度='" + q(p) +
                       "' and 选择公司<>'' group by 选择公司,市场 order by 销售总和 desc");
  connection.execute("delete from 销售排名表 where 年度='" + q(p) + "'");
  for (size_t i = 0; i < totals.rowCount(); ++i)
    connection.execute("insert into 销售排名表 values('" + q(totals.text(i, 0)) + "','" + q(p) + "','" +
                       q(totals.text(i, 1)) + "','" + core::formatNumber(totals.number(i, 2)) + "','','')");
  for (const auto& m : core::markets()) 市场排序(connection, m.name, p);

  auto leaders = connection.query("select 公司,市场 from 销售排名表 where 年度='" + q(before) + "' and 排名='1'");
  for (size_t i = 0; i < leaders.rowCount(); ++i) {
    const std::string company = leaders.text(i, 0);
    const std::string market = leaders.text(i, 1);
    if (inDefault(connection, company, market, before))
      connection.execute("update 销售排名表 set 违约='1' where 公司='" + q(company) + "' and 市场='" + q(market) +
                         "' and 年度='" + q(before) + "'");
  }
  transaction.commit();
}

void 显示公司数据(db::Connection& connection, core::TextGrid& list, const std::string& year, const std::string& market,
                  const std::string& product, int companyCount) {
  const std::string& p = checkedProduct(product);
  auto rs = connection.query("select top " + core::formatInt(companyCount) + " 公司," + p +
                             ",ISO9000,ISO14000 from 广告费 where 年度='" + q(year) + "' and 市场='" + q(market) +
                             "' order by len(公司),公司");
  layOutList(list, p, static_cast<int>(rs.rowCount()));
  for (size_t i = 0; i < rs.rowCount(); ++i) {
    int r = static_cast<int>(i) + 1;
    const std::string company = rs.text(i, 0);
    list.setText(r, kListCompany, company);
    list.setText(r, kListProduct, rs.text(i, 1));
    auto total = connection.query(
        "SELECT CONVERT(float, P1)+CONVERT(float, P2)+CONVERT(float, P3)+CONVERT(float, P4) AS 广告总和 From 广告费 "
        "WHERE 公司 = '" +
        q(company) + "' and 市场='" + q(market) + "' and 年度='" + q(year) + "'");
    if (!total.empty() && total.number(0, 0) > 0) list.setText(r, kListTotal, total.text(0, 0));
  }
}

std::optional<std::string> 排名显示(db::Connection& connection, core::TextGrid& list, const std::string& year,
                                    const std::string& market) {
  std::optional<std::string> leader;
  for (int r = 1; r < list.rows(); ++r) {
    const std::string company = list.text(r, kListCompany);
    auto rs = connection.query("SELECT 排名,违约 From 销售排名表 WHERE (公司 = '" + q(company) + "') and 市场='" +
                               q(market) + "' and 年度='" + q(year) + "'");
    if (rs.rowCount() != 1) continue;
    const std::string rank = core::trim(rs.text(0, 0));
    if (core::readNumber(rank) == 0) {
      list.setText(r, kListLastRank, "");
      continue;
    }
    list.setText(r, kListLastRank, rank);
    if (rank != "1") continue;
    const std::string fault = core::trim(rs.text(0, 1));
    if (fault.empty())
      leader = company;
    else if (fault == "1")
      leader = kLeaderInDefault;
  }
  return leader;
}

double passThreshold(int pass) {
  if (pass < 1 || pass > kPassCount) throw std::invalid_argument("pass out of range");
  return 2.0 * (pass - 1);
}

std::string 投标排序(db::Connection& connection, const core::TextGrid& list, int pass, int companyCount,
                     const std::string& currentYear, const std::string& market, core::Random& random) {
  const double threshold = passThreshold(pass);
  const std::string before = yearBefore(currentYear);
  db::Transaction transaction(connection);
  connection.execute("delete from 投标排名");
  for (int i = 1; i <= companyCount && i < list.rows(); ++i) {
    const std::string company = list.text(i, kListCompany);
    double amount = list.number(i, kListProduct);
    if (!(amount > threshold)) continue;
    random.reseed();
    double draw = std::floor(random.next() * 10000 + 1);
    const std::string head = "insert into 投标排名 values('" + q(company) + "'," + core::formatNumber(amount) + "," +
                             core::formatNumber(list.number(i, kListTotal)) + ",";
    const std::string tail = "," + core::formatNumber(draw) + ",";
    if (inDefault(connection, company, market, before)) {
      connection.execute(head + "9" + tail + "'0')");
    } else {
      double lastRank = list.number(i, kListLastRank);
      connection.execute(head + core::formatNumber(lastRank) + tail + (lastRank == 1 ? "'1')" : "'0')"));
    }
  }
  // An earlier submission of advertising ranks before a later one; a company never stamped (0)
  // before every stamped one.
  auto stamps = connection.query("select 公司名称,广告投递时间 from 公司业务标志信息 ");
  for (size_t i = 0; i < stamps.rowCount(); ++i)
    connection.execute("update 投标排名 set 随机号=" + core::formatNumber(100 - stamps.number(i, 1)) + " where 公司='" +
                       q(stamps.text(i, 0)) + "'");
  // Company order last, so that companies equal in everything keep the list's order.
  auto order = connection.query(
      "SELECT * From 投标排名  ORDER BY 优先权 desc, 广告费 DESC, 广告综合 DESC, 上年排名, 随机号 DESC, len(公司), "
      "公司");
  std::string line;
  for (size_t i = 0; i < order.rowCount(); ++i) line += order.text(i, "公司");
  transaction.commit();
  return line;
}

}  // namespace meeting
