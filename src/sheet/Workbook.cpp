/*
 * Opens an .xlsx package, finds the workbook part through the root relationships, and records each
 * sheet's tab name and part path from the workbook's relationships without parsing any sheet yet.
 * Sheets are parsed on first request and kept as Worksheet objects that point back to this
 * workbook, which is why a move re-points them. Shared strings are read once, on the first lookup.
 * Saving serializes every loaded sheet and the workbook XML back into the package, removes the
 * calculation chain and sets a full recalculation on load, then writes the zip.
 */
#include "sheet/Workbook.h"

#include <cstring>
#include <sstream>

#include "sheet/CellText.h"
#include "sheet/Error.h"
#include "sheet/References.h"

namespace sheet {

namespace {

// Blank texts and the XML declaration survive a read and write.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single;

const std::string kRelationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Builds the Unreadable error, naming the file and what went wrong, that parsePart and open throw.
Error unreadable(const std::filesystem::path& path, const std::string& detail) {
  return Error(Error::Kind::Unreadable, "无法读取工作簿文件 " + path.string() + "：" + detail);
}

// Parses a part's bytes as UTF-8 XML into `document`; a missing part or a parse failure throws
// Unreadable, so on return the document is loaded.
void parsePart(pugi::xml_document& document, const Package& package, const std::string& name,
               const std::filesystem::path& path) {
  const Part* part = package.find(name);
  if (!part) throw unreadable(path, "缺少 " + name);
  auto result = document.load_buffer(part->bytes.data(), part->bytes.size(), kParseOptions, pugi::encoding_utf8);
  if (!result) throw unreadable(path, name + " 不是有效的 XML（" + result.description() + "）");
}

// format_no_declaration keeps pugixml from adding a declaration that a part did not have; a
// declaration read through parse_declaration stays in the tree and is written out as a node.
std::string serialize(const pugi::xml_document& document) {
  std::ostringstream out;
  document.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return out.str();
}

// The relationships part of a part: "xl/workbook.xml" -> "xl/_rels/workbook.xml.rels".
std::string relationshipsOf(const std::string& part) {
  // The folder keeps its trailing slash: "xl/workbook.xml" splits into "xl/" and "workbook.xml". A
  // name with no slash has an empty folder, so the empty name used for the package root gives
  // "_rels/.rels".
  auto slash = part.rfind('/');
  std::string folder = slash == std::string::npos ? "" : part.substr(0, slash + 1);
  std::string file = slash == std::string::npos ? part : part.substr(slash + 1);
  return folder + "_rels/" + file + ".rels";
}

// A relationship target taken relative to the part that names it ("worksheets/sheet1.xml",
// "/xl/worksheets/sheet1.xml", "../x.xml").
std::string resolveTarget(const std::string& from, std::string target) {
  // A leading slash means a path from the package root, and package paths are stored without it.
  if (target.starts_with('/')) return target.substr(1);
  // Unlike relationshipsOf, the folder has no trailing slash here; from the root (an empty `from`)
  // it stays empty.
  auto slash = from.rfind('/');
  std::string folder = slash == std::string::npos ? "" : from.substr(0, slash);
  // Each "../" drops one folder level: from "xl/workbook.xml", "../x.xml" strips "xl" and gives
  // "x.xml". Climbing above the root leaves the folder empty instead of failing.
  while (target.starts_with("../")) {
    target = target.substr(3);
    auto up = folder.rfind('/');
    folder = up == std::string::npos ? "" : folder.substr(0, up);
  }
  return folder.empty() ? target : folder + "/" + target;
}

// Only the final segment of the Type URI is compared, so any namespace base with that ending
// matches.
bool typeEndsWith(pugi::xml_node relationship, std::string_view suffix) {
  return std::string_view(relationship.attribute("Type").value()).ends_with(suffix);
}

}  // namespace

// Members start default-constructed and are filled through operator=, so the re-pointing of loaded
// sheets lives in one place.
Workbook::Workbook(Workbook&& other) noexcept { *this = std::move(other); }

Workbook& Workbook::operator=(Workbook&& other) noexcept {
  source_ = std::move(other.source_);
  package_ = std::move(other.package_);
  workbookPart_ = std::move(other.workbookPart_);
  workbook_ = std::move(other.workbook_);
  sheets_ = std::move(other.sheets_);
  sharedStringsPart_ = std::move(other.sharedStringsPart_);
  calcChainPart_ = std::move(other.calcChainPart_);
  sharedStringsRead_ = other.sharedStringsRead_;
  sharedStrings_ = std::move(other.sharedStrings_);
  // Each loaded Worksheet keeps a pointer to its book for shared strings and defined names; after
  // a move it must point at this object and not at the emptied one.
  for (auto& entry : sheets_)
    if (entry.loaded) entry.loaded->book_ = this;
  return *this;
}

Workbook::~Workbook() = default;

Workbook Workbook::open(const std::filesystem::path& path) {
  Workbook book;
  book.source_ = path;
  book.package_ = Package::read(path);

  pugi::xml_document rootRelationships;
  // The root relationships name the workbook part by a type ending in "/officeDocument"; if
  // several match, the last one wins.
  parsePart(rootRelationships, book.package_, "_rels/.rels", path);
  for (auto relationship : rootRelationships.document_element().children("Relationship"))
    if (typeEndsWith(relationship, "/officeDocument"))
      book.workbookPart_ = resolveTarget("", relationship.attribute("Target").value());
  // Without a workbook part there is nothing to edit, so the file counts as not a workbook.
  if (book.workbookPart_.empty()) throw unreadable(path, "缺少工作簿部分");
  parsePart(book.workbook_, book.package_, book.workbookPart_, path);

  pugi::xml_document relationships;
  // The workbook's own relationships map sheet ids to parts and name the shared strings and
  // calculation chain; if the part is missing, open throws.
  parsePart(relationships, book.package_, relationshipsOf(book.workbookPart_), path);
  // Looks up a relationship by id and resolves its target against the workbook part; an unknown id
  // gives an empty part path.
  auto target = [&](const char* id) -> std::string {
    for (auto relationship : relationships.document_element().children("Relationship"))
      if (std::strcmp(relationship.attribute("Id").value(), id) == 0)
        return resolveTarget(book.workbookPart_, relationship.attribute("Target").value());
    return "";
  };
  for (auto relationship : relationships.document_element().children("Relationship")) {
    std::string part = resolveTarget(book.workbookPart_, relationship.attribute("Target").value());
    if (typeEndsWith(relationship, "/sharedStrings")) book.sharedStringsPart_ = part;
    if (typeEndsWith(relationship, "/calcChain")) book.calcChainPart_ = part;
  }
  // Entries keep the order of the sheets element, so positions used by sheetAt are tab positions,
  // the same numbering as localSheetId in defined names.
  for (auto sheet : book.workbook_.document_element().child("sheets").children("sheet")) {
    // The relationship id is "r:id" in the usual prefix; match any prefix bound to the namespace.
    const char* id = "";
    for (auto attribute : sheet.attributes()) {
      std::string_view name = attribute.name();
      // If several attributes end in ":id", the last one is used.
      if (name.ends_with(":id")) id = attribute.value();
    }
    book.sheets_.push_back({sheet.attribute("name").value(), target(id), nullptr});
  }
  return book;
}

// A sheet is parsed on first access and kept, so later calls return the same Worksheet along with
// its unsaved changes.
Worksheet& Workbook::sheetAt(std::size_t position) {
  if (position >= sheets_.size())
    throw Error(Error::Kind::NoSuchSheet,
                "工作簿 " + source_.string() + " 中没有第 " + std::to_string(position + 1) + " 个工作表");
  auto& entry = sheets_[position];
  if (!entry.loaded) {
    pugi::xml_document document;
    parsePart(document, package_, entry.part, source_);
    // The position passed in is the tab index that shiftDefinedNames later compares with
    // localSheetId.
    entry.loaded.reset(new Worksheet(*this, entry.name, static_cast<int>(position), std::move(document)));
  }
  return *entry.loaded;
}

// The first tab whose name matches without regard to letter case is returned.
Worksheet& Workbook::sheet(std::string_view name) {
  for (std::size_t i = 0; i < sheets_.size(); ++i)
    if (sameSheetName(sheets_[i].name, name)) return sheetAt(i);
  throw Error(Error::Kind::NoSuchSheet, "工作簿 " + source_.string() + " 中没有工作表“" + std::string(name) + "”");
}

// The whole shared-strings table is read on first use; with no shared-strings relationship, or
// none of that part in the package, the table stays empty.
std::string Workbook::sharedString(int index) {
  if (!sharedStringsRead_) {
    // The flag is set before parsing, so the part is read at most once, even if that read throws.
    sharedStringsRead_ = true;
    if (!sharedStringsPart_.empty() && package_.find(sharedStringsPart_)) {
      pugi::xml_document document;
      parsePart(document, package_, sharedStringsPart_, source_);
      for (auto item : document.document_element().children("si")) sharedStrings_.push_back(stringItemText(item));
    }
  }
  // An index out of range, negative included, gives empty text instead of an error.
  if (index < 0 || static_cast<std::size_t>(index) >= sharedStrings_.size()) return "";
  return sharedStrings_[index];
}

// Called from Worksheet::shiftBelow after rows were inserted in `sheet`. Every defined name is
// rewritten, but only names local to that sheet treat unprefixed references as its own.
void Workbook::shiftDefinedNames(const std::string& sheet, int position, int at, int count) {
  for (auto name : workbook_.document_element().child("definedNames").children("definedName")) {
    // A name local to the sheet may leave the sheet out of its references.
    auto local = name.attribute("localSheetId");
    // Example: with position 2, a name carrying localSheetId="2" shifts a bare "A5"; a
    // workbook-level name shifts only references written with a sheet prefix.
    bool ownSheet = local && local.as_int() == position;
    name.text().set(shiftRows(name.text().get(), sheet, ownSheet, at, count).c_str());
  }
}

// The calculation chain lists formula cells by position; after rows moved it is wrong, and the
// spreadsheet rebuilds it when it is missing.
void Workbook::dropCalculationChain() {
  // Nothing to do when open found no calcChain relationship, or when an earlier save already
  // removed it.
  if (calcChainPart_.empty()) return;
  package_.remove(calcChainPart_);
  // The content-types override and the workbook relationship for the chain are removed as well, so
  // nothing in the package names the removed part; either XML that does not parse is left as it
  // was.
  if (Part* part = package_.find("[Content_Types].xml")) {
    pugi::xml_document types;
    if (types.load_buffer(part->bytes.data(), part->bytes.size(), kParseOptions, pugi::encoding_utf8)) {
      for (auto entry : types.document_element().children("Override"))
        if (std::string_view(entry.attribute("PartName").value()) == "/" + calcChainPart_) {
          types.document_element().remove_child(entry);
          break;
        }
      part->bytes = serialize(types);
    }
  }
  if (Part* part = package_.find(relationshipsOf(workbookPart_))) {
    pugi::xml_document relationships;
    if (relationships.load_buffer(part->bytes.data(), part->bytes.size(), kParseOptions, pugi::encoding_utf8)) {
      for (auto relationship : relationships.document_element().children("Relationship"))
        if (typeEndsWith(relationship, "/calcChain")) {
          relationships.document_element().remove_child(relationship);
          break;
        }
      part->bytes = serialize(relationships);
    }
  }
  // With the path cleared, a second save skips all of this.
  calcChainPart_.clear();
}

void Workbook::save(const std::filesystem::path& path) {
  // Only loaded sheets can have changed; the others keep their original bytes in the package.
  for (auto& entry : sheets_) {
    if (!entry.loaded) continue;
    // finish brings spans and the dimension in line with the cells before the XML is serialized.
    entry.loaded->finish();
    package_.find(entry.part)->bytes = serialize(entry.loaded->document_);
  }
  // Written cells and moved rows leave cached formula results and the calculation chain behind:
  // the chain goes, and the spreadsheet recomputes on opening.
  dropCalculationChain();
  {
    auto root = workbook_.document_element();
    auto calc = root.child("calcPr");
    if (!calc) {
      // In schema order calcPr follows the last of these.
      pugi::xml_node after;
      // Walking these in schema order leaves `after` at the last of them that is present.
      for (const char* name : {"sheets", "functionGroups", "externalReferences", "definedNames"})
        if (auto node = root.child(name)) after = node;
      calc = root.insert_child_after("calcPr", after);
    }
    // Other calcPr attributes are kept; only fullCalcOnLoad is set to 1, so every formula is
    // recomputed on opening.
    if (!calc.attribute("fullCalcOnLoad")) calc.append_attribute("fullCalcOnLoad");
    calc.attribute("fullCalcOnLoad").set_value("1");
  }
  // Defined names and calcPr may have changed, so the workbook XML is always written back.
  package_.find(workbookPart_)->bytes = serialize(workbook_);
  writeFileByRename(path, package_.zipBytes());
}

}  // namespace sheet
