// Draws the spreadsheet templates that the order management window fills:
//
//   市场预测.xlsx    sheet "市场预测": the five market blocks of the forecast export
//   手工订单.xlsx    sheet "当前订单": one block of rows 1 to 7 holding two order cards
//   手工4.0订单.xlsx sheet "订单": the header row and the formatted model row 2 of the order list
//   经营成果.xlsx    sheets "经营成果" (the annual results table) and "最终排名" (the ranking of
//                    the final scores): a title, a header row 2 and the model row 3 of each
//
//   make_templates [output folder]      (default: install/templates)
//
// The workbooks are written part by part through the sheet layer's zip writer, whose entries all
// carry one fixed date, so running the program again writes the same bytes.
#include <filesystem>
#include <iostream>
#include <map>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "orders/CardLayout.h"
#include "sheet/CellRef.h"
#include "sheet/Error.h"
#include "sheet/Package.h"

namespace {

// Cell styles (indexes into cellXfs of kStyles).
enum Style {
  kPlain = 0,
  kTitle = 1,      // large bold, centred
  kHeader = 2,     // bold on a light fill, thin border, centred
  kBoxed = 3,      // thin border, centred
  kQuantity = 4,   // thin border, centred, whole numbers
  kPrice = 5,      // thin border, centred, one decimal
  kCaption = 6,    // bold
  kBoxedText = 7,  // thin border, centred, text format: what is written stays as it is
  kCardTop = 8,    // bold on a light fill, thin border, centred (the head line of a card)
  kNote = 9,       // small grey text
};

const char* kStyles = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><numFmts count="1"><numFmt numFmtId="164" formatCode="0.0"/></numFmts><fonts count="4"><font><sz val="11"/><name val="宋体"/><family val="3"/><charset val="134"/></font><font><b/><sz val="11"/><name val="宋体"/><family val="3"/><charset val="134"/></font><font><b/><sz val="16"/><name val="宋体"/><family val="3"/><charset val="134"/></font><font><sz val="9"/><color rgb="FF808080"/><name val="宋体"/><family val="3"/><charset val="134"/></font></fonts><fills count="3"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill><fill><patternFill patternType="solid"><fgColor rgb="FFDDEBF7"/><bgColor indexed="64"/></patternFill></fill></fills><borders count="2"><border><left/><right/><top/><bottom/><diagonal/></border><border><left style="thin"><color auto="1"/></left><right style="thin"><color auto="1"/></right><top style="thin"><color auto="1"/></top><bottom style="thin"><color auto="1"/></bottom><diagonal/></border></borders><cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs><cellXfs count="10"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/><xf numFmtId="0" fontId="2" fillId="0" borderId="0" xfId="0" applyFont="1" applyAlignment="1"><alignment horizontal="center" vertical="center"/></xf><xf numFmtId="0" fontId="1" fillId="2" borderId="1" xfId="0" applyFont="1" applyFill="1" applyBorder="1" applyAlignment="1"><alignment horizontal="center" vertical="center"/></xf><xf numFmtId="0" fontId="0" fillId="0" borderId="1" xfId="0" applyBorder="1" applyAlignment="1"><alignment horizontal="center" vertical="center"/></xf><xf numFmtId="1" fontId="0" fillId="0" borderId="1" xfId="0" applyNumberFormat="1" applyBorder="1" applyAlignment="1"><alignment horizontal="center" vertical="center"/></xf><xf numFmtId="164" fontId="0" fillId="0" borderId="1" xfId="0" applyNumberFormat="1" applyBorder="1" applyAlignment="1"><alignment horizontal="center" vertical="center"/></xf><xf numFmtId="0" fontId="1" fillId="0" borderId="0" xfId="0" applyFont="1" applyAlignment="1"><alignment vertical="center"/></xf><xf numFmtId="49" fontId="0" fillId="0" borderId="1" xfId="0" applyNumberFormat="1" applyBorder="1" applyAlignment="1"><alignment horizontal="center" vertical="center"/></xf><xf numFmtId="0" fontId="1" fillId="2" borderId="1" xfId="0" applyFont="1" applyFill="1" applyBorder="1" applyAlignment="1"><alignment horizontal="center" vertical="center"/></xf><xf numFmtId="0" fontId="3" fillId="0" borderId="0" xfId="0" applyFont="1"/></cellXfs><cellStyles count="1"><cellStyle name="常规" xfId="0" builtinId="0"/></cellStyles></styleSheet>)";

// The results workbook's own styles (indexes into its cellXfs).
enum ResultStyle {
  kResultTitle = 1,   // large bold
  kResultHeader = 2,  // bold, centred, no border: the unused columns of a short contest stay blank
  kResultCell = 3,    // centred, no border
  kRankHeader = 4,    // bold on a light fill, thin border, centred
  kRankCell = 5,      // thin border, centred
};

const char* kResultStyles = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><fonts count="3"><font><sz val="11"/><name val="宋体"/><family val="3"/><charset val="134"/></font><font><b/><sz val="11"/><name val="宋体"/><family val="3"/><charset val="134"/></font><font><b/><sz val="16"/><name val="宋体"/><family val="3"/><charset val="134"/></font></fonts><fills count="3"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill><fill><patternFill patternType="solid"><fgColor rgb="FFDDEBF7"/><bgColor indexed="64"/></patternFill></fill></fills><borders count="2"><border><left/><right/><top/><bottom/><diagonal/></border><border><left style="thin"><color auto="1"/></left><right style="thin"><color auto="1"/></right><top style="thin"><color auto="1"/></top><bottom style="thin"><color auto="1"/></bottom><diagonal/></border></borders><cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs><cellXfs count="6"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/><xf numFmtId="0" fontId="2" fillId="0" borderId="0" xfId="0" applyFont="1" applyAlignment="1"><alignment vertical="center"/></xf><xf numFmtId="0" fontId="1" fillId="0" borderId="0" xfId="0" applyFont="1" applyAlignment="1"><alignment horizontal="center" vertical="center"/></xf><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0" applyAlignment="1"><alignment horizontal="center" vertical="center"/></xf><xf numFmtId="0" fontId="1" fillId="2" borderId="1" xfId="0" applyFont="1" applyFill="1" applyBorder="1" applyAlignment="1"><alignment horizontal="center" vertical="center"/></xf><xf numFmtId="0" fontId="0" fillId="0" borderId="1" xfId="0" applyBorder="1" applyAlignment="1"><alignment horizontal="center" vertical="center"/></xf></cellXfs><cellStyles count="1"><cellStyle name="常规" xfId="0" builtinId="0"/></cellStyles></styleSheet>)";

const std::string kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const std::string kRelationshipNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const std::string kPackageRelationships = "http://schemas.openxmlformats.org/package/2006/relationships";

// One worksheet as it is drawn: cells with styles and texts, row heights, column widths, merges.
class SheetDrawing {
 public:
  explicit SheetDrawing(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void cell(int row, int column, Style style, const std::string& text = "") { rows_[row][column] = {style, text}; }
  void cell(const std::string& ref, Style style, const std::string& text = "") {
    auto at = *sheet::CellRef::parse(ref);
    cell(at.row, at.column, style, text);
  }
  // A merged range: its first cell carries the text; every cell gets the style, so the border
  // is drawn around the whole range.
  void merge(int row, int firstColumn, int lastRow, int lastColumn, Style style, const std::string& text = "") {
    for (int r = row; r <= lastRow; ++r)
      for (int c = firstColumn; c <= lastColumn; ++c) cell(r, c, style, r == row && c == firstColumn ? text : "");
    merges_.push_back(sheet::CellRef{row, firstColumn}.text() + ":" + sheet::CellRef{lastRow, lastColumn}.text());
  }
  void height(int row, double points) { heights_[row] = points; }
  void width(int firstColumn, int lastColumn, double characters) {
    widths_.push_back({firstColumn, lastColumn, characters});
  }
  void freezeTopRow() { freezeTopRow_ = true; }
  void notSelected() { selected_ = false; }
  void landscape() { landscape_ = true; }
  // Printed centred across the page; fitted to its width (shrunk when wider) if asked.
  void centre() { centre_ = true; }
  void fitToWidth() {
    fitToWidth_ = true;
    centre_ = true;
  }
  // Margins in inches: left and right, top and bottom.
  void margins(const std::string& sides, const std::string& topAndBottom) {
    sideMargin_ = sides;
    topMargin_ = topAndBottom;
  }

  std::string xml() const {
    pugi::xml_document document;
    auto declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    declaration.append_attribute("standalone") = "yes";
    auto root = document.append_child("worksheet");
    root.append_attribute("xmlns") = kMain.c_str();
    root.append_attribute("xmlns:r") = kRelationshipNs.c_str();
    if (fitToWidth_) root.append_child("sheetPr").append_child("pageSetUpPr").append_attribute("fitToPage") = "1";
    root.append_child("dimension").append_attribute("ref") = dimension().c_str();
    auto view = root.append_child("sheetViews").append_child("sheetView");
    if (selected_) view.append_attribute("tabSelected") = "1";
    view.append_attribute("workbookViewId") = "0";
    if (freezeTopRow_) {
      auto pane = view.append_child("pane");
      pane.append_attribute("ySplit") = "1";
      pane.append_attribute("topLeftCell") = "A2";
      pane.append_attribute("activePane") = "bottomLeft";
      pane.append_attribute("state") = "frozen";
    }
    root.append_child("sheetFormatPr").append_attribute("defaultRowHeight") = "14.25";
    if (!widths_.empty()) {
      auto cols = root.append_child("cols");
      for (const auto& w : widths_) {
        auto col = cols.append_child("col");
        col.append_attribute("min") = w.first;
        col.append_attribute("max") = w.last;
        col.append_attribute("width") = w.characters;
        col.append_attribute("customWidth") = "1";
      }
    }
    auto data = root.append_child("sheetData");
    std::map<int, int> allRows;
    for (const auto& [row, cells] : rows_) allRows[row];
    for (const auto& [row, points] : heights_) allRows[row];
    for (const auto& [row, unused] : allRows) {
      auto rowNode = data.append_child("row");
      rowNode.append_attribute("r") = row;
      if (auto h = heights_.find(row); h != heights_.end()) {
        rowNode.append_attribute("ht") = h->second;
        rowNode.append_attribute("customHeight") = "1";
      }
      auto cells = rows_.find(row);
      if (cells == rows_.end()) continue;
      for (const auto& [column, content] : cells->second) {
        auto c = rowNode.append_child("c");
        c.append_attribute("r") = sheet::CellRef{row, column}.text().c_str();
        if (content.style != kPlain) c.append_attribute("s") = static_cast<int>(content.style);
        if (content.text.empty()) continue;
        c.append_attribute("t") = "inlineStr";
        c.append_child("is").append_child("t").text().set(content.text.c_str());
      }
    }
    if (!merges_.empty()) {
      auto merges = root.append_child("mergeCells");
      merges.append_attribute("count") = static_cast<int>(merges_.size());
      for (const auto& ref : merges_) merges.append_child("mergeCell").append_attribute("ref") = ref.c_str();
    }
    if (centre_) root.append_child("printOptions").append_attribute("horizontalCentered") = "1";
    auto margins = root.append_child("pageMargins");
    for (auto [name, value] : {std::pair{"left", sideMargin_.c_str()},
                               {"right", sideMargin_.c_str()},
                               {"top", topMargin_.c_str()},
                               {"bottom", topMargin_.c_str()},
                               {"header", "0.3"},
                               {"footer", "0.3"}})
      margins.append_attribute(name) = value;
    auto setup = root.append_child("pageSetup");
    setup.append_attribute("paperSize") = "9";  // A4
    if (fitToWidth_) {
      setup.append_attribute("fitToWidth") = "1";
      setup.append_attribute("fitToHeight") = "0";  // as many pages down as it takes
    }
    setup.append_attribute("orientation") = landscape_ ? "landscape" : "portrait";
    std::ostringstream out;
    document.save(out, "", pugi::format_raw, pugi::encoding_utf8);
    return out.str();
  }

 private:
  struct Content {
    Style style;
    std::string text;
  };
  struct Width {
    int first, last;
    double characters;
  };

  std::string dimension() const {
    int maxRow = 1, minColumn = 0, maxColumn = 1, minRow = 0;
    for (const auto& [row, cells] : rows_) {
      if (!minRow) minRow = row;
      maxRow = row;
      for (const auto& [column, content] : cells) {
        if (!minColumn || column < minColumn) minColumn = column;
        maxColumn = std::max(maxColumn, column);
      }
    }
    if (!minRow) return "A1";
    return sheet::CellRef{minRow, minColumn}.text() + ":" + sheet::CellRef{maxRow, maxColumn}.text();
  }

  std::string name_;
  std::map<int, std::map<int, Content>> rows_;
  std::map<int, double> heights_;
  std::vector<Width> widths_;
  std::vector<std::string> merges_;
  bool freezeTopRow_ = false;
  bool landscape_ = false;
  bool selected_ = true;
  bool fitToWidth_ = false;
  bool centre_ = false;
  std::string sideMargin_ = "0.5";
  std::string topMargin_ = "0.6";
};

// A workbook of the given sheets in their order, with an optional print area and rows repeated on
// every printed page, both on the first sheet.
std::string workbookBytes(const std::vector<SheetDrawing>& drawings, const std::string& printArea = "",
                          const std::string& printTitles = "", const char* styles = kStyles) {
  const int count = static_cast<int>(drawings.size());
  auto sheetPart = [](int i) { return "worksheets/sheet" + std::to_string(i + 1) + ".xml"; };
  sheet::Package package;
  std::string types =
      R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
      R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
      R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
      R"(<Default Extension="xml" ContentType="application/xml"/>)"
      R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)";
  for (int i = 0; i < count; ++i)
    types += R"(<Override PartName="/xl/)" + sheetPart(i) +
             R"(" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)";
  types +=
      R"(<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)"
      R"(</Types>)";
  package.parts.push_back({"[Content_Types].xml", types});
  package.parts.push_back({"_rels/.rels", R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                                          R"(<Relationships xmlns=")" +
                                              kPackageRelationships +
                                              R"(">)"
                                              R"(<Relationship Id="rId1" Type=")" +
                                              kRelationshipNs +
                                              R"(/officeDocument" Target="xl/workbook.xml"/></Relationships>)"});

  pugi::xml_document workbook;
  auto declaration = workbook.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  declaration.append_attribute("standalone") = "yes";
  auto root = workbook.append_child("workbook");
  root.append_attribute("xmlns") = kMain.c_str();
  root.append_attribute("xmlns:r") = kRelationshipNs.c_str();
  root.append_child("bookViews").append_child("workbookView").append_attribute("activeTab") = "0";
  auto sheets = root.append_child("sheets");
  for (int i = 0; i < count; ++i) {
    auto sheetEntry = sheets.append_child("sheet");
    sheetEntry.append_attribute("name") = drawings[i].name().c_str();
    sheetEntry.append_attribute("sheetId") = i + 1;
    sheetEntry.append_attribute("r:id") = ("rId" + std::to_string(i + 1)).c_str();
  }
  if (!printArea.empty() || !printTitles.empty()) {
    auto names = root.append_child("definedNames");
    for (auto [name, range] : {std::pair{"_xlnm.Print_Area", printArea}, {"_xlnm.Print_Titles", printTitles}}) {
      if (range.empty()) continue;
      auto defined = names.append_child("definedName");
      defined.append_attribute("name") = name;
      defined.append_attribute("localSheetId") = "0";
      defined.text().set(("'" + drawings[0].name() + "'!" + range).c_str());
    }
  }
  root.append_child("calcPr").append_attribute("calcId") = "191029";
  std::ostringstream out;
  workbook.save(out, "", pugi::format_raw, pugi::encoding_utf8);
  package.parts.push_back({"xl/workbook.xml", out.str()});

  std::string relationships = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                              R"(<Relationships xmlns=")" +
                              kPackageRelationships + R"(">)";
  for (int i = 0; i < count; ++i)
    relationships += R"(<Relationship Id="rId)" + std::to_string(i + 1) + R"(" Type=")" + kRelationshipNs +
                     R"(/worksheet" Target=")" + sheetPart(i) + R"("/>)";
  relationships += R"(<Relationship Id="rId)" + std::to_string(count + 1) + R"(" Type=")" + kRelationshipNs +
                   R"(/styles" Target="styles.xml"/></Relationships>)";
  package.parts.push_back({"xl/_rels/workbook.xml.rels", relationships});
  package.parts.push_back({"xl/styles.xml", styles});
  for (int i = 0; i < count; ++i) package.parts.push_back({"xl/" + sheetPart(i), drawings[i].xml()});
  return package.zipBytes();
}

// The forecast export writes, for the market with base row B, the quantity of year y and
// product p at (B + y, 11 + p) and the price at (B + p, 17 + y), years 1 to 6.
SheetDrawing marketForecast() {
  SheetDrawing sheet("市场预测");
  const char* markets[] = {"本地市场", "区域市场", "国内市场", "亚洲市场", "国际市场"};
  const int bases[] = {4, 17, 30, 43, 56};
  sheet.width(1, 10, 1.5);
  sheet.width(11, 11, 10);
  sheet.width(12, 15, 9);
  sheet.width(16, 16, 3);
  sheet.width(17, 17, 8);
  sheet.width(18, 23, 9);
  sheet.merge(1, 11, 1, 23, kTitle, "市场预测");
  sheet.height(1, 27);
  sheet.cell(2, 11, kNote, "数量单位：个　单价单位：M/个");
  for (int m = 0; m < 5; ++m) {
    int base = bases[m];
    sheet.cell(base - 1, 11, kCaption, markets[m]);
    sheet.merge(base - 1, 12, base - 1, 15, kCaption, "需求数量");
    sheet.merge(base - 1, 18, base - 1, 23, kCaption, "平均单价");
    sheet.height(base - 1, 20);
    sheet.cell(base, 11, kHeader, "年度");
    sheet.cell(base, 17, kHeader, "产品");
    for (int p = 1; p <= 4; ++p) sheet.cell(base, 11 + p, kHeader, "P" + std::to_string(p));
    for (int y = 1; y <= 6; ++y) {
      sheet.cell(base, 17 + y, kHeader, "第" + std::to_string(y) + "年");
      sheet.cell(base + y, 11, kHeader, "第" + std::to_string(y) + "年");
      for (int p = 1; p <= 4; ++p) sheet.cell(base + y, 11 + p, kQuantity);
    }
    for (int p = 1; p <= 4; ++p) {
      sheet.cell(base + p, 17, kHeader, "P" + std::to_string(p));
      for (int y = 1; y <= 6; ++y) sheet.cell(base + p, 17 + y, kPrice);
    }
  }
  sheet.landscape();
  return sheet;
}

// Row heights of a card block in points: whole pixels at 96 dpi (multiples of 0.75).
constexpr double kCardRowHeight = 22.5;
constexpr double kCardGapHeight = 15;

// The template's block of two cards, drawn where orders/CardLayout.h says the export writes: the
// head line bold on a light fill, the captions and units written, the value cells empty and boxed.
SheetDrawing orderCards() {
  namespace card = orders::card;
  using card::Place;
  SheetDrawing sheet(card::kSheet);
  for (int c : card::kValueColumns) {
    auto at = [c](Place place) { return std::pair{card::kFirstRow + place.row, c + place.column}; };
    auto cell = [&](Place place, Style style, const std::string& text = "") {
      sheet.cell(at(place).first, at(place).second, style, text);
    };
    // A place and the cell to its right as one.
    auto pair = [&](Place place, Style style, const std::string& text = "") {
      sheet.merge(at(place).first, at(place).second, at(place).first, at(place).second + 1, style, text);
    };
    sheet.width(c - 2, c - 2, 8);
    sheet.width(c - 1, c - 1, 9);
    sheet.width(c, c, 10);
    sheet.width(c + 1, c + 1, 6);
    cell(card::kYear, kCardTop);
    cell(card::kMarket, kCardTop);
    pair(card::kNumber, kCardTop);
    for (int i = 0; i < card::kCardRows - 1; ++i) pair(Place{1 + i, -2}, kBoxed, card::kCaptions[i]);
    cell(card::kQuantity, kBoxed);
    cell(card::kProduct, kBoxed);
    cell(card::kPrice, kBoxed);
    cell(card::kPriceUnit, kBoxed, card::kPriceUnitText);
    cell(card::kTotal, kBoxed);
    cell(card::kTotalUnit, kBoxed, card::kTotalUnitText);
    pair(card::kTerm, kBoxed);
    pair(card::kCertification, kBoxed);
  }
  sheet.width(card::kValueColumns[0] + 2, card::kValueColumns[1] - 3, 2);  // the gap between the cards
  // Five blocks fill an A4 page: 5 x (6 x 22.5 + 15) = 750 points of the 769.9 between the
  // half-inch margins, and the first row of a sixth block (22.5 more) no longer fits, so the page
  // breaks between blocks and never inside a card. That holds only at full size, so the sheet is
  // not fitted to the page width (LibreOffice shrinks a fitted page by a few percent even when it
  // fits, and a sixth block's first rows then slip onto the page); instead the 68 characters
  // across take about 450 of the 523 points, room to spare for wider fonts.
  for (int row = card::kFirstRow; row < card::kFirstRow + card::kCardRows; ++row) sheet.height(row, kCardRowHeight);
  sheet.height(card::kFirstRow + card::kCardRows, kCardGapHeight);
  sheet.margins("0.5", "0.5");
  sheet.centre();
  return sheet;
}

// The order list for manual play: the header row and the model row 2 that every order is
// copied from (all text, bordered).
SheetDrawing manualOrders() {
  SheetDrawing sheet("订单");
  const char* headers[] = {"序号", "年度", "市场",     "产品",   "数量",    "单价",
                           "总额", "账期", "资质要求", "订单号", "选单企业"};
  const double widths[] = {6, 6, 8, 6, 7, 7, 7, 7, 12, 14, 10};
  for (int c = 1; c <= 11; ++c) {
    sheet.width(c, c, widths[c - 1]);
    sheet.cell(1, c, kHeader, headers[c - 1]);
    sheet.cell(2, c, kBoxedText);
  }
  sheet.height(1, 20);
  sheet.height(2, 18);
  sheet.freezeTopRow();
  sheet.fitToWidth();  // the header row repeats on every page (see main)
  return sheet;
}

// The annual results table: title, the header row 2 and the model row 3, wide enough for nine
// years (the label column, the opening year, nine years and the total).
SheetDrawing resultsTable() {
  SheetDrawing sheet("经营成果");
  constexpr int kColumns = 12;
  sheet.cell(1, 1, static_cast<Style>(kResultTitle), "经营成果及市场地位分析展示");
  sheet.height(1, 27);
  sheet.width(1, kColumns, 10);
  for (int c = 1; c <= kColumns; ++c) {
    sheet.cell(2, c, static_cast<Style>(kResultHeader));
    sheet.cell(3, c, static_cast<Style>(kResultCell));
  }
  sheet.height(2, 20);
  sheet.height(3, 18);
  sheet.landscape();
  return sheet;
}

// The ranking of the final scores: the header row 2 and the bordered model row 3.
SheetDrawing finalRanking() {
  SheetDrawing sheet("最终排名");
  const char* headers[] = {"名次", "公司", "最终权益", "加分合计（A值）", "扣分合计", "总分"};
  const double widths[] = {7, 8, 12, 16, 11, 10};
  sheet.cell(1, 1, static_cast<Style>(kResultTitle), "比赛最终成绩排名");
  sheet.height(1, 27);
  for (int c = 1; c <= 6; ++c) {
    sheet.width(c, c, widths[c - 1]);
    sheet.cell(2, c, static_cast<Style>(kRankHeader), headers[c - 1]);
    sheet.cell(3, c, static_cast<Style>(kRankCell));
  }
  sheet.height(2, 20);
  sheet.height(3, 18);
  sheet.notSelected();
  return sheet;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path folder = argc > 1 ? argv[1] : "install/templates";
  try {
    std::filesystem::create_directories(folder);
    sheet::writeFileByRename(folder / "市场预测.xlsx", workbookBytes({marketForecast()}, "$K$1:$W$62"));
    sheet::writeFileByRename(folder / orders::card::kTemplate, workbookBytes({orderCards()}));
    sheet::writeFileByRename(folder / "手工4.0订单.xlsx", workbookBytes({manualOrders()}, "", "$1:$1"));
    sheet::writeFileByRename(folder / "经营成果.xlsx",
                             workbookBytes({resultsTable(), finalRanking()}, "", "", kResultStyles));
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
  return 0;
}
