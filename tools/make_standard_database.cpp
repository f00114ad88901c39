// Writes the standard database shipped in the program folder's Data/: the schema and standard
// data, a contest initialized for 16 companies and 6 years in standard mode with cash 20, and the
// 16-company ready-made forecast and orders imported. Run from the repository root:
//   make_standard_database install
// It reads install/orders/9年_16组_市场订单.csv and writes "install/Data/沙盘标准数据_V5.16 16组", a
// backup file that ./run.sh restores when the program folder holds no database yet.
#include <filesystem>
#include <iostream>

#include "db/Connection.h"
#include "db/Quote.h"
#include "db/Schema.h"
#include "setup/SystemInitialization.h"
#include "state/ProgramState.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_standard_database INSTALL_FOLDER\n";
    return 2;
  }
  fs::path install = fs::absolute(argv[1]);
  fs::path work = fs::temp_directory_path() / "zorada-standard-database";
  try {
    fs::remove_all(work);
    fs::create_directories(work);
    db::createStandardDatabase(work);

    state::ProgramState state;
    state.programFolder = install;
    state.DataPath = work;
    auto connection = db::open("Initial Catalog=zaz;Data Source=", work);
    setup::runInitialization(*connection, state, setup::SizeSettings{"16", "6", "20", false});
    setup::importReadyMadeOrders(*connection, state);
    connection->execute("update 系统参数 set 年度业务点='1'");

    fs::create_directories(install / "Data");
    fs::path target = install / "Data" / (std::string("沙盘标准数据_") + state::AppVersion + " 16组");
    fs::remove(target);
    connection->execute("Backup DATABASE zaz TO DISK='" + db::escape(target.string()) + "';");
    connection.reset();
    fs::remove_all(work);
    std::cout << "wrote " << target << "\n";
  } catch (const std::exception& e) {
    std::cerr << "make_standard_database: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
