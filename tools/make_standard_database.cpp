// Writes the standard database shipped in the program folder's Data/: the schema and standard
// data, a contest initialized for 16 companies and 6 years in standard mode with cash 20, and the
// 16-company ready-made forecast and orders imported. Run from the repository root:
//   make_standard_database install
// It reads install/orders/9年_16组_市场订单.csv and writes "install/Data/沙盘标准数据_V5.16 16组", a
// backup file that ./run.sh restores when the program folder holds no database yet.
#include <filesystem>
#include <iostream>

#include "StandardContest.h"
#include "db/Connection.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_standard_database INSTALL_FOLDER\n";
    return 2;
  }
  fs::path install = fs::absolute(argv[1]);
  fs::path work = fs::temp_directory_path() / "zorada-standard-database";
  try {
    auto connection = tools::makeStandardContest(install, work);
    connection->execute("update 系统参数 set 年度业务点='1'");
    fs::path target = tools::backUpInto(*connection, install / "Data", "沙盘标准数据");
    connection.reset();
    fs::remove_all(work);
    std::cout << "wrote " << target << "\n";
  } catch (const std::exception& e) {
    std::cerr << "make_standard_database: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
