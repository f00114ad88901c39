#pragma once
// The zip container of a workbook: its parts (files) in their stored order, held in memory.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sheet {

struct Part {
  std::string name;  // "xl/worksheets/sheet1.xml", no leading slash
  std::string bytes;
};

struct Package {
  std::vector<Part> parts;

  // The part of that name, or null.
  Part* find(std::string_view name);
  const Part* find(std::string_view name) const;
  void remove(std::string_view name);

  // Reads every part of a zip file. Throws Error (MissingTemplate when the file does not exist,
  // Unreadable when it is not a zip that can be read).
  static Package read(const std::filesystem::path& path);
  // The zip bytes: parts deflated in their order, every entry dated 2000-01-01 00:00 so the same
  // parts always give the same bytes.
  std::string zipBytes() const;
};

// Writes bytes to a temporary file beside the target, flushes it to disk and renames it over the
// target, so the target is either left as it was or replaced whole. Throws Error (CannotWrite).
void writeFileByRename(const std::filesystem::path& target, std::string_view bytes);

}  // namespace sheet
