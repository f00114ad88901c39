#pragma once
// The ready-made forecast and orders shipped in the program folder's orders/, one file per
// contest size; the database restore and the system initialization load them alike.
#include <filesystem>

#include "db/Connection.h"

namespace orders {

// <program folder>/orders/9年_<n>组_市场订单.csv
std::filesystem::path readyMadeOrderFile(const std::filesystem::path& programFolder, int companyCount);

// Imports the ready-made file of companyCount companies, forecast included, keeping the years up
// to yearCount (one transaction of its own). Throws OrderFileError, core::FileError or
// db::Error; then the tables stay as they were.
void importReadyMadeOrders(db::Connection& connection, const std::filesystem::path& programFolder, int companyCount,
                           int yearCount);

}  // namespace orders
