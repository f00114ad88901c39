#pragma once
// A small workbook written part by part, as another spreadsheet program would leave a template:
// shared strings, styles, merged cells, formulas (one shared), a print area, a calculation chain.
#include <filesystem>

namespace sheet_test {

// Sheet "订单" (then "说明"):
//   row 1 (height 30): A1 "标题" bold with border, merged A1:B1
//   row 2 (height 20): A2 5 (format 0.0), B2 7, C2 =A2*B2, D2 =SUM(A$2:B2)+$A$5
//   row 3:             A3 "小计" merged A3:B3, C3 =SUM(C1:C2), D3 = C3*2 (shared with D4)
//   row 4:             D4 shared from D3 (=C4*2)
//   row 5:             A5 100, C5 =A5+C2; A5:B6 merged
// Print area '订单'!$A$2:$D$5.
void writeSampleWorkbook(const std::filesystem::path& path);

}  // namespace sheet_test
