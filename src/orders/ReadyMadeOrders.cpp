/*
 * Builds the path of the ready-made file from the program folder and company count, then imports
 * it through importOrderFile with the forecast always included.
 */
#include "orders/ReadyMadeOrders.h"

#include "orders/OrderFile.h"

namespace orders {

std::filesystem::path readyMadeOrderFile(const std::filesystem::path& programFolder, int companyCount) {
  return programFolder / "orders" / readyMadeOrderFileName(companyCount);
}

void importReadyMadeOrders(db::Connection& connection, const std::filesystem::path& programFolder, int companyCount,
                           int yearCount) {
  importOrderFile(connection, readyMadeOrderFile(programFolder, companyCount), yearCount, true);
}

}  // namespace orders
