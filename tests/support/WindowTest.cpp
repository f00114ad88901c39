/*
 * The fixture resets the program-wide state, starts it on the temporary database's folder, and
 * installs the scripted prompter. For LoggedIn, it also opens the shared connection and reads the
 * contest size as a login would. The destructor undoes both. OpenedFiles takes the desktop's file
 * URLs for as long as it lives.
 */
#include "support/WindowTest.h"

#include <QDesktopServices>

#include "state/ProgramState.h"

namespace testing_support {

WindowTest::WindowTest(Start start) {
  auto& state = state::program();
  // Clears anything an earlier test left in the program-wide state.
  state = state::ProgramState{};
  std::filesystem::path folder = db.dataPath().parent_path();
  state.start(folder, folder / "home");
  ui::setPrompter(&prompter);
  // BeforeLogin stops here: the prompter is installed, but no shared connection exists.
  if (start == BeforeLogin) return;
  state.ConnectionString = state.connectionStringFor(state::DatabaseName);
  state.SharedConnection = state.openCatalog(state::DatabaseName);
  // Reads row 0 only, so the parameter table of the standard database must hold at least one row.
  auto parameters = state.SharedConnection->query("select 企业数量,经营年度 from 规则库_重要参数");
  state.CompanyCount = state::toInt16(parameters.text(0, 0));
  state.YearCount = state::toInt16(parameters.text(0, 1));
  // Runs last, after both counts are stored.
  state.BuildCompanyList();
}

WindowTest::~WindowTest() {
  // The prompter is unset before the state is cleared, and the state is left empty for the next
  // test.
  ui::setPrompter(nullptr);
  state::program() = state::ProgramState{};
}

const std::filesystem::path& WindowTest::folder() const { return state::program().programFolder; }

db::Connection& WindowTest::connection() { return state::program().connection(); }

// Qt calls the slot by its name, "open", so the slot must keep that name and its QUrl parameter.
OpenedFiles::OpenedFiles() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }

OpenedFiles::~OpenedFiles() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

void OpenedFiles::open(const QUrl& url) { urls.push_back(url); }

}  // namespace testing_support
