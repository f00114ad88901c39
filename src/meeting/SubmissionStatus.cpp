#include "meeting/SubmissionStatus.h"

#include <algorithm>
#include <map>

#include "core/Codes.h"
#include "core/Text.h"
#include "db/Quote.h"

namespace meeting {

std::string submissionStatusQuery(const std::string& year) {
  // One read of two small tables, the year's advertising counted per company. It waits for no
  // one (nolock): on a server the strip must not stand behind a company's transaction while the
  // teacher works; a value a moment old is good enough for it.
  return "select f.公司名称,f.广告投递时间,f.财务标志,(select count(*) from 广告费 a with (nolock) where "
         "a.公司=f.公司名称 and a.年度=" +
         db::quote(year) + " and a.P1+a.P2+a.P3+a.P4>0) from 公司业务标志信息 f with (nolock)";
}

std::vector<CompanySubmission> submissionStatus(db::Connection& connection, const std::string& year,
                                                const std::vector<std::string>& companies) {
  auto rs = connection.query(submissionStatusQuery(year));
  struct Row {
    double stamp = 0;
    bool reports = false;
    bool advertising = false;
  };
  std::map<std::string, Row> rows;
  for (size_t i = 0; i < rs.rowCount(); ++i)
    rows[core::codeKey(rs.text(i, 0))] = {rs.number(i, 1), core::trim(rs.text(i, 2)) == "1", rs.number(i, 3) > 0};
  // Stamp order among the listed companies: the smallest stamp above 0 first.
  std::vector<double> stamps;
  for (const auto& code : companies)
    if (auto row = rows.find(core::codeKey(code)); row != rows.end() && row->second.stamp > 0)
      stamps.push_back(row->second.stamp);
  std::sort(stamps.begin(), stamps.end());
  std::vector<CompanySubmission> out;
  for (const auto& code : companies) {
    CompanySubmission state{code};
    if (auto row = rows.find(core::codeKey(code)); row != rows.end()) {
      state.advertising = row->second.advertising;
      state.reports = row->second.reports;
      if (row->second.stamp > 0)
        state.stampOrder =
            1 + static_cast<int>(std::lower_bound(stamps.begin(), stamps.end(), row->second.stamp) - stamps.begin());
    }
    out.push_back(state);
  }
  return out;
}

std::string advertisingMark(const CompanySubmission& state) {
  if (!state.advertising) return "";
  return state.stampOrder > 0 ? "广" + std::to_string(state.stampOrder) : "广";
}

std::string reportsMark(const CompanySubmission& state) { return state.reports ? "报" : ""; }

}  // namespace meeting
