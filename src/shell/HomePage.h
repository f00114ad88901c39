#pragma once
// What the home page shows and does apart from drawing: the contest year, the document list of
// the program folder's Files/, and the upload of a document into it.
#include <filesystem>
#include <string>
#include <vector>

#include "db/Connection.h"
#include "state/ProgramState.h"

namespace shell {

inline constexpr int YearButtonCount = 6;  // 第1年 .. 第6年
inline constexpr size_t MaxDocuments = 16;

// The year button (0 = 第1年 .. 5 = 第6年) for a stored 年度业务点: a year above 6 gives 第6年,
// a year below 1 (or an empty or non-numeric text) gives 第1年.
int yearButtonFor(const std::string& storedYear);

// The year button for the 年度业务点 stored in 系统参数 (no row: 第1年).
int storedYearButton(db::Connection& connection);

// A year button was pressed: CurrentYear becomes its year, which is stored in 系统参数.
void chooseYear(db::Connection& connection, state::ProgramState& state, int button);

struct DocumentEntry {
  std::string fileName;  // the name in the folder
  std::string caption;   // the name trimmed and upper-cased
  std::string icon;      // word.gif, run.gif or oth.gif
};

struct DocumentList {
  std::vector<DocumentEntry> entries;
  std::string error;  // description of a failure that ended the listing; empty when none
};

// The files of the folder (hidden ones too, no folders) sorted by name, at most 16. A folder
// that does not exist gives an empty list.
DocumentList documentList(const std::filesystem::path& folder);

// The icon of a document: word.gif when the last three characters of its name are "doc" in any
// case, run.gif for "exe", oth.gif otherwise.
std::string documentIcon(const std::string& fileName);

// Where an uploaded file goes: the folder, under the file's own name.
std::filesystem::path uploadTarget(const std::filesystem::path& source, const std::filesystem::path& folder);

// Whether uploading the file would replace another file of the folder.
bool uploadReplacesFile(const std::filesystem::path& source, const std::filesystem::path& folder);

// Copies the file into the folder under its own name, replacing a file of that name. A file
// that already is the target is left as it is. Throws std::filesystem::filesystem_error.
void uploadDocument(const std::filesystem::path& source, const std::filesystem::path& folder);

}  // namespace shell
