/*
 * Computes the home page's contest year button, document list and document upload, apart from
 * drawing. The year is read from and written to 年度业务点 in 系统参数, converting between the stored text
 * and a 0-based button index. Documents are the folder's regular files, sorted case-insensitively
 * and cut to the first 16. Uploads copy a file in under its own name, leaving it alone when it
 * already is the target.
 */
#include "shell/HomePage.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "core/Numeric.h"
#include "core/Text.h"
#include "db/Quote.h"

namespace fs = std::filesystem;

namespace shell {

namespace {

// Only ASCII letters change, so multibyte UTF-8 bytes in file names pass through untouched.
std::string asciiLower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace

int yearButtonFor(const std::string& storedYear) {
  // The stored year is rounded half-to-even and made 0-based: "3" gives 2, "2.5" rounds to 2 and
  // gives 1.
  double button = core::roundHalfEven(core::readNumber(storedYear)) - 1;
  if (button > YearButtonCount - 1) return YearButtonCount - 1;
  if (button < 0) return 0;
  return static_cast<int>(button);
}

int storedYearButton(db::Connection& connection) {
  db::Recordset year = connection.query("select 年度业务点 from 系统参数 ");
  // With no row an empty text is passed, which yields button 0.
  return yearButtonFor(year.empty() ? std::string() : year.text(0, 0));
}

void chooseYear(db::Connection& connection, state::ProgramState& state, int button) {
  // The button is 0-based, so button 2 stores year "3".
  state.CurrentYear = core::formatInt(button + 1);
  connection.execute("update 系统参数 set 年度业务点=" + db::quote(state.CurrentYear));
}

std::string documentIcon(const std::string& fileName) {
  // The last three bytes are compared, so a name such as "a.DOC" gets word.gif; names shorter than
  // three are compared whole.
  std::string last = asciiLower(fileName.size() >= 3 ? fileName.substr(fileName.size() - 3) : fileName);
  if (last == "doc") return "word.gif";
  if (last == "exe") return "run.gif";
  return "oth.gif";
}

DocumentList documentList(const fs::path& folder) {
  DocumentList list;
  std::vector<std::string> names;
  std::error_code ec;
  // A missing folder gives an empty list with no error.
  if (!fs::exists(folder, ec)) return list;
  fs::directory_iterator it(folder, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    // A separate error code lets a type failure skip one entry without ending the listing.
    std::error_code typeError;
    if (it->is_regular_file(typeError)) names.push_back(it->path().filename().string());
  }
  // Names read before the failure are still listed.
  if (ec) list.error = ec.message();
  // The names in a stable order: letter case aside, then as they are written.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    std::string la = asciiLower(a), lb = asciiLower(b);
    return la != lb ? la < lb : a < b;
  });
  if (names.size() > MaxDocuments) names.resize(MaxDocuments);
  for (const auto& name : names)
    list.entries.push_back({name, core::asciiUpper(core::trim(name, " ")), documentIcon(name)});
  return list;
}

fs::path uploadTarget(const fs::path& source, const fs::path& folder) { return folder / source.filename(); }

bool uploadReplacesFile(const fs::path& source, const fs::path& folder) {
  fs::path target = uploadTarget(source, folder);
  std::error_code ec;
  // A source that already is the target is no replacement; a failing check counts as none.
  return fs::exists(target, ec) && !fs::equivalent(source, target, ec);
}

void uploadDocument(const fs::path& source, const fs::path& folder) {
  fs::path target = uploadTarget(source, folder);
  std::error_code ec;
  // Copying a file onto itself is skipped.
  if (fs::exists(target, ec) && fs::equivalent(source, target, ec)) return;
  // The throwing forms pass filesystem errors to the caller.
  fs::create_directories(folder);
  fs::copy_file(source, target, fs::copy_options::overwrite_existing);
}

}  // namespace shell
