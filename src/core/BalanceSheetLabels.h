#pragma once
// The labels of the balance sheet, the same on the opening sheet and on every year's report: the
// asset side (column 0) and the liability and equity side (column 3), rows 0 to 13 with the
// side's header in row 0, leading blanks included.

namespace core {

inline constexpr int kBalanceSheetLabelRows = 14;

inline constexpr const char* kAssetLabels[kBalanceSheetLabelRows] = {
    "资产",         "流动资产：", "   现金",         "   应收款",  "   在制品",
    "   成品",      "   原料",    "   流动资产合计", "固定资产：", "  土地和建筑",
    "  机器与设备", "  在建工程", "  固定资产合计",  "资产合计"};
inline constexpr const char* kLiabilityLabels[kBalanceSheetLabelRows] = {
    "负债和所有者权益", "负债：",          "   长期借款",       "   短期借款",   "   应付账款",
    "   应交税费",      "   一年到期长债", "   负债合计",       "所有者权益：",  "   股东资本",
    "   利润留存",      "   年度净利",     "   所有者权益合计", "负债和权益合计"};

}  // namespace core
