// The console's memory on a large contest: 100 companies and 9 years (about 17,000 market orders),
// logged in on the main window, each toolbar entry opened in turn as a teacher would, then the
// order management window's order panel, then the home page again. Prints the resident size after
// each step. Run with QT_QPA_PLATFORM=offscreen. Usage: bench_memory [companies] [years]
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "ClassContest.h"
#include "app/Windows.h"
#include "core/Random.h"
#include "db/Connection.h"
#include "db/Schema.h"
#include "orders/OrderGenerator.h"
#include "orders/windows/Form14.h"
#include "shell/windows/Form1.h"
#include "state/ProgramState.h"
#include "ui/Prompter.h"

namespace fs = std::filesystem;

namespace {

// Every message is taken as read and every question answered no: nothing waits for a teacher.
class SilentPrompter : public ui::Prompter {
 public:
  void message(QWidget*, const QString&, ui::Icon, const QString&) override {}
  bool question(QWidget*, const QString&, const QString&) override { return false; }
  QString openFile(QWidget*, const QString&, const QString&) override { return {}; }
  QString saveFile(QWidget*, const QString&, const QString&) override { return {}; }
  QString askPath(QWidget*, const QString&, const QString&) override { return {}; }
  QString saveFileAs(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
};

long residentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// Lets posted events run, the deferred deletion of the window closed last among them.
void settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

void report(const char* step) { std::printf("%-40s %8.1f MB\n", step, residentKilobytes() / 1024.0); }

}  // namespace

int main(int argc, char** argv) {
  const int companies = argc > 1 ? std::stoi(argv[1]) : 100;
  const int years = argc > 2 ? std::stoi(argv[2]) : 9;
  QApplication app(argc, argv);
  const fs::path folder = fs::temp_directory_path() / ("zorada-bench-memory-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder / "Data");
  db::createStandardDatabase(folder / "Data");
  {
    auto c = db::open("Initial Catalog=zaz;Data Source=", folder / "Data");
    bench::buildForecast(*c, companies, years);
    core::ClockRandom random;
    orders::OrderGenerator(*c, random).run(orders::GenerationSettings{});
    bench::playYears(*c, companies, years);
    std::printf("contest of %d companies and %d years: %s market orders\n", companies, years,
                c->query("select count(*) from 市场订单").text(0, 0).c_str());
  }

  SilentPrompter prompter;
  ui::setPrompter(&prompter);
  auto& state = state::program();
  state.start(folder, folder / "home");
  state.ConnectionString = state.connectionStringFor(state::DatabaseName);
  state.SharedConnection = state.openCatalog(state::DatabaseName);
  state.CompanyCount = static_cast<std::int16_t>(companies);
  state.YearCount = years;
  state.CurrentYear = "6";
  state.BuildCompanyList();
  app::registerWindows();
  report("logged in");
  auto leaving = std::chrono::steady_clock::now();
  {
    shell::Form1 main;
    main.show();
    settle();
    report("main window (home page)");
    const char* entries[] = {"order management", "advertising",    "order distribution",
                             "reports",          "annual results", "analysis"};
    for (int i = 1; i < shell::Form1::EntryCount; ++i) {
      main.ShowTaskWindow(i);
      settle();
      report(entries[i - 1]);
    }
    main.ShowTaskWindow(1);
    settle();
    if (auto* orders = dynamic_cast<orders::Form14*>(main.taskWindow())) orders->choosePanel(2);
    settle();
    report("order management, order panel");
    const auto closing = std::chrono::steady_clock::now();
    main.ShowTaskWindow(0);
    settle();
    report("home page again");
    std::printf("  (closing the order window took %.0f ms)\n",
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - closing).count());
    main.ShowTaskWindow(1);
    settle();
    if (auto* orders = dynamic_cast<orders::Form14*>(main.taskWindow())) orders->choosePanel(2);
    settle();
    leaving = std::chrono::steady_clock::now();
  }
  // Leaving the program with the order panel of the whole contest open: the main window and the
  // task window in it are destroyed.
  std::printf("  (leaving with the order panel open took %.0f ms)\n",
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - leaving).count());
  state = state::ProgramState{};
  ui::setPrompter(nullptr);
  fs::remove_all(folder);
  return 0;
}
