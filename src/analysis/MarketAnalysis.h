#pragma once
// The two market analyses: each company's share of the year's business, and its sales earned per
// unit of advertising.
#include <string>
#include <vector>

#include "analysis/ChartData.h"
#include "db/Connection.h"

namespace analysis {

inline constexpr const char* kAllMarkets = "全部";

// A slice's label: the company code and its share with one decimal, "U3 12.5%".
std::string shareLabel(const std::string& company, double share);

// A pie of one column: one slice per company that took orders (in the text order of the codes,
// U1, U10, U11, ...), each the company's sum in the market divided by the year's whole business
// for all markets, or by the market's own business for one market (its slices add up to the
// whole); labelled by shareLabel. No slices when no order is taken or the taken orders total 0.
ChartData 市场占有率分析(db::Connection& connection, const std::string& year, const std::string& market);

// One column of bars, one per company in the order given: sales of the year over advertising of
// the year (products and certifications), 0 without advertising; labelled "0.0".
ChartData 投入产出分析(db::Connection& connection, const std::string& year, const std::vector<std::string>& companies);

}  // namespace analysis
