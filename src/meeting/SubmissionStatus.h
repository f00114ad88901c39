#pragma once
// Who has handed in what this year, at a glance: each company's advertising (and the order of its
// submission stamp) and its reports. Read with one statement, every few seconds, while the
// teacher works on the advertising, the board or the reports.
#include <string>
#include <vector>

#include "db/Connection.h"

namespace meeting {

struct CompanySubmission {
  std::string company;
  bool advertising = false;  // an amount above 0 in the year's advertising
  int stampOrder = 0;        // 1 for the earliest submission stamp, …; 0 without a stamp
  bool reports = false;      // 财务标志 is "1": the company's programs submitted its reports
};

// The statement: the flag rows with the count of the year's advertising rows above 0.
std::string submissionStatusQuery(const std::string& year);

// The companies in their order, each with its state; a company without a flag row has none.
// Throws db::Error.
std::vector<CompanySubmission> submissionStatus(db::Connection& connection, const std::string& year,
                                                const std::vector<std::string>& companies);

// "广2" (advertising, stamped second), "广" (advertising without a stamp), "" and "报" for reports:
// the short texts a strip shows under the company's code.
std::string advertisingMark(const CompanySubmission& state);
std::string reportsMark(const CompanySubmission& state);

}  // namespace meeting
