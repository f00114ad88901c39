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
// transaction; lines of years above yearCount (the number at the start of the line) are skipped
// unread. Lines end with CR LF, LF or CR alone; a marker stands alone on its line. A data line is
// a list of single-quoted values separated by commas (a doubled quote stands for one quote
// inside a value) with the section's number of values; the values the system reads as numbers
// (the market orders' quantity, price, total, term and year, the bidding orders' quantity and
// year, the forecast's year, quantity and price) are empty or plain finite numbers, every other
// value may hold any text. Its values are inserted as values, never run as
// statement text. The forecast marker ends the import when includeForecast is false (the rest
// of the file is not read); a file without a bidding section leaves 竞拍订单 alone. A file
// without a market order of years 1 to yearCount is refused, since importing it would only
// empty 市场订单. A file that ends with a line end has no empty last line; an empty line
// anywhere else is an error. Throws OrderFileError, core::FileError (unreadable, UTF-8, NUL) or
// db::Error; on any error no table is changed.
void importOrderFile(db::Connection& connection, const std::filesystem::path& file, int yearCount,
                     bool includeForecast);

// Writes the three sections from the database; companyCount goes into the header. A quote
// inside a value is doubled, so every value reads back as it was stored.
void writeOrderFile(db::Connection& connection, const std::filesystem::path& file, int companyCount,
                    bool includeForecast);

// The first line: "*09*" + the company count as two digits + "***市场订单*****".
std::string orderFileHeader(int companyCount);

// "<years>年_<companies>组_市场订单.csv", the name an export proposes.
std::string defaultOrderFileName(int yearCount, int companyCount);

// "9年_<n>组_市场订单.csv", the ready-made file of a contest size in the program folder's orders/.
std::string readyMadeOrderFileName(int companyCount);

}  // namespace orders
