#include "meeting/windows/SubmissionChips.h"

#include <memory>

#include "meeting/SubmissionStatus.h"
#include "state/ProgramState.h"
#include "ui/SubmissionStrip.h"
#include "ui/Text.h"

namespace meeting {

namespace {

constexpr int kColumns = 8;  // two rows for sixteen companies

}  // namespace

QWidget* submissionChips(QWidget* parent) {
  // Its own connection, opened at the first read: the strip never reads inside an action of the
  // shared one (a database wait lets timers run).
  auto connection = std::make_shared<std::unique_ptr<db::Connection>>();
  auto source = [connection]() {
    auto& state = state::program();
    if (!*connection) *connection = state.openCatalog(state::DatabaseName);
    std::vector<ui::SubmissionStrip::Chip> chips;
    for (const auto& s : submissionStatus(**connection, state.CurrentYear, state.CompanyCodes))
      chips.push_back({ui::text(s.company), ui::text(advertisingMark(s)), ui::text(reportsMark(s))});
    return chips;
  };
  return new ui::SubmissionStrip(parent, source, kColumns);
}

}  // namespace meeting
