#pragma once
// The order file: market orders, bidding orders and optionally the market forecast of a contest,
// as GBK text with CR LF line ends.
#include <filesystem>
#include <stdexcept>
#include <string>

#include "db/Connection.h"

namespace orders {

// A file that cannot be imported: the message names the line number and what is wrong.
struct OrderFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads and checks the whole file, then replaces the tables named by its section markers in one
// transaction; rows of years above yearCount are skipped. The forecast marker ends the import
// when includeForecast is false. Throws OrderFileError, core::FileError or db::Error; on any
// error no table is changed.
void importOrderFile(db::Connection& connection, const std::filesystem::path& file, int yearCount,
                     bool includeForecast);

// Writes the three sections from the database; companyCount goes into the header.
void writeOrderFile(db::Connection& connection, const std::filesystem::path& file, int companyCount,
                    bool includeForecast);

// "9年_<n>组_市场订单.csv", the ready-made file of a contest size in the program folder's orders/.
std::string readyMadeOrderFileName(int companyCount);

}  // namespace orders
