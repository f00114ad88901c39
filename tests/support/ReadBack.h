#pragma once
// Reading a written workbook back with an independent reader (openpyxl, see read_workbook.py).
#include <filesystem>
#include <set>
#include <string>

namespace testing_support {

// The facts openpyxl reads from the workbook, one line each ("cell 订单!A1 s 标题 fmt=General
// bold=1 border=1"). Fails the running test (and returns nothing) when the reader fails.
std::set<std::string> readBack(const std::filesystem::path& path);

}  // namespace testing_support
