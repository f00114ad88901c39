#pragma once
// An .xlsx workbook opened from a file (a template), changed in memory and saved under a name.
#include <filesystem>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/Package.h"
#include "sheet/Worksheet.h"

namespace sheet {

class Workbook {
 public:
  // Reads the whole file. Throws Error: MissingTemplate when it does not exist, Unreadable when
  // it is not an .xlsx workbook.
  static Workbook open(const std::filesystem::path& path);

  Workbook(Workbook&&) noexcept;
  Workbook& operator=(Workbook&&) noexcept;
  ~Workbook();

  // A worksheet by its tab name or by its position (0 for the first tab). Throws Error
  // (NoSuchSheet), or Unreadable when the sheet's XML is broken.
  Worksheet& sheet(std::string_view name);
  Worksheet& sheetAt(std::size_t position);

  // Writes the workbook with every change to `path` (a temporary file beside it renamed into
  // place). The calculation chain is dropped and the spreadsheet is told to recompute formulas
  // on opening. Throws Error (CannotWrite).
  void save(const std::filesystem::path& path);

 private:
  friend class Worksheet;
  struct SheetEntry {
    std::string name;
    std::string part;  // "xl/worksheets/sheet1.xml"
    std::unique_ptr<Worksheet> loaded;
  };

  Workbook() = default;
  std::string sharedString(int index);
  void shiftDefinedNames(const std::string& sheet, int position, int at, int count);
  void dropCalculationChain();

  std::filesystem::path source_;
  Package package_;
  std::string workbookPart_;
  pugi::xml_document workbook_;
  std::vector<SheetEntry> sheets_;
  std::string sharedStringsPart_;
  std::string calcChainPart_;
  bool sharedStringsRead_ = false;
  std::vector<std::string> sharedStrings_;
};

}  // namespace sheet
