/*
 * Builds the sample workbook described in its header by handing each part's XML, keyed by its path
 * inside the package, to a sheet::Package. zipBytes packs the parts and writeFileByRename writes
 * the result to the given path. The content types and the two relationship parts are what tie the
 * other parts together, so each listed part has to be named there to be found.
 */
#include "SampleWorkbook.h"

#include "sheet/Package.h"

namespace sheet_test {

namespace {

// Overrides declare the workbook, both worksheets, styles, shared strings and the calculation
// chain. Other .rels and .xml parts fall back to the two defaults.
const char* kContentTypes = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><Override PartName="/xl/worksheets/sheet2.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/><Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/><Override PartName="/xl/calcChain.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml"/></Types>)";

// The package root points only at xl/workbook.xml.
const char* kRootRelationships = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)";

// 订单 comes first as rId1 and 说明 second as rId2. The print area is a defined name scoped to the
// first sheet by localSheetId 0.
const char* kWorkbook = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="订单" sheetId="1" r:id="rId1"/><sheet name="说明" sheetId="2" r:id="rId2"/></sheets><definedNames><definedName name="_xlnm.Print_Area" localSheetId="0">'订单'!$A$2:$D$5</definedName></definedNames><calcPr calcId="191029"/></workbook>)";

// sheet1 is targeted relative to xl/ and sheet2 by an absolute path, so both forms of target
// appear.
const char* kWorkbookRelationships = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/sheet2.xml"/><Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/><Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/><Relationship Id="rId5" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain" Target="calcChain.xml"/></Relationships>)";

// Style 1: bold with a thin border; style 2: number format 0.0.
const char* kStyles = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><numFmts count="1"><numFmt numFmtId="164" formatCode="0.0"/></numFmts><fonts count="2"><font><sz val="11"/><name val="Calibri"/></font><font><b/><sz val="11"/><name val="Calibri"/></font></fonts><fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills><borders count="2"><border><left/><right/><top/><bottom/><diagonal/></border><border><left style="thin"/><right style="thin"/><top style="thin"/><bottom style="thin"/><diagonal/></border></borders><cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs><cellXfs count="3"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/><xf numFmtId="0" fontId="1" fillId="0" borderId="1" xfId="0" applyFont="1" applyBorder="1"/><xf numFmtId="164" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/></cellXfs><cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles></styleSheet>)";

// Entry 0 is plain text. Entry 1 is rich text in two runs, the second one bold, and together they
// read 小计. A1 and A3 refer to these entries by index.
const char* kSharedStrings = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="2" uniqueCount="2"><si><t>标题</t></si><si><r><t>小</t></r><r><rPr><b/></rPr><t>计</t></r></si></sst>)";

// Lists the formula cells of the first sheet, with i="1" on the first entry naming that sheet. D4
// is listed even though its formula is shared from D3.
const char* kCalcChain = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<calcChain xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><c r="C2" i="1"/><c r="D2"/><c r="C3"/><c r="D3"/><c r="D4"/><c r="C5"/></calcChain>)";

// The cached values match the formulas: C2 = 5×7 = 35, D2 = 5+7+100 = 112, C3 = 35, D3 = 70, C5 =
// 135. D4 carries only si 0 and a cached 0, so its formula comes from D3's master C3*2, whose ref
// spans D3:D4. B1 is an empty styled cell inside the A1:B1 merge.
const char* kSheet1 = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><dimension ref="A1:D5"/><sheetViews><sheetView workbookViewId="0"><selection activeCell="A1" sqref="A1"/></sheetView></sheetViews><sheetFormatPr defaultRowHeight="15"/><sheetData><row r="1" spans="1:2" ht="30" customHeight="1"><c r="A1" s="1" t="s"><v>0</v></c><c r="B1" s="1"/></row><row r="2" spans="1:4" ht="20" customHeight="1"><c r="A2" s="2"><v>5</v></c><c r="B2"><v>7</v></c><c r="C2"><f>A2*B2</f><v>35</v></c><c r="D2"><f>SUM(A$2:B2)+$A$5</f><v>112</v></c></row><row r="3" spans="1:4"><c r="A3" t="s"><v>1</v></c><c r="C3"><f>SUM(C1:C2)</f><v>35</v></c><c r="D3"><f t="shared" ref="D3:D4" si="0">C3*2</f><v>70</v></c></row><row r="4" spans="4:4"><c r="D4"><f t="shared" si="0"/><v>0</v></c></row><row r="5" spans="1:3"><c r="A5"><v>100</v></c><c r="C5"><f>A5+C2</f><v>135</v></c></row></sheetData><mergeCells count="3"><mergeCell ref="A1:B1"/><mergeCell ref="A3:B3"/><mergeCell ref="A5:B6"/></mergeCells><pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/></worksheet>)";

// The inline string keeps its leading and trailing spaces through xml:space preserve, and the
// sheet has no relationships part of its own.
const char* kSheet2 = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t xml:space="preserve"> 说明 </t></is></c></row></sheetData></worksheet>)";

}  // namespace

void writeSampleWorkbook(const std::filesystem::path& path) {
  sheet::Package package;
  package.parts = {
      {"[Content_Types].xml", kContentTypes},
      {"_rels/.rels", kRootRelationships},
      {"xl/workbook.xml", kWorkbook},
      {"xl/_rels/workbook.xml.rels", kWorkbookRelationships},
      {"xl/styles.xml", kStyles},
      {"xl/sharedStrings.xml", kSharedStrings},
      {"xl/calcChain.xml", kCalcChain},
      {"xl/worksheets/sheet1.xml", kSheet1},
      {"xl/worksheets/sheet2.xml", kSheet2},
  };
  // The archive is built in memory from all nine parts before anything is written to the path.
  sheet::writeFileByRename(path, package.zipBytes());
}

}  // namespace sheet_test
