#include <gtest/gtest.h>

#include "MeetingData.h"
#include "meeting/SubmissionStatus.h"
#include "support/CompanyProgram.h"

namespace {

using meeting_testing::MeetingData;

// Advertising counts for the year shown only; the stamp order runs over the stamped companies,
// earliest first; 财务标志 "1" is reports submitted, whoever wrote it.
TEST(SubmissionStatus, EachCompanysAdvertisingStampOrderAndReports) {
  testing_support::TempDatabase database;
  auto& c = database.connection();
  MeetingData data(c);
  data.flags(5);
  data.zeroAdvertising(5, "3");
  data.zeroAdvertising(5, "2");
  data.setAmount("U1", "本地", "3", "P2", "2");
  data.setAmount("U3", "国际", "3", "P4", "0.5");
  data.setAmount("U4", "本地", "2", "P1", "6");  // last year's only
  data.stamp("U1", "7");
  data.stamp("U3", "4");
  data.stamp("U5", "9");  // stamped, but nothing above 0 this year
  testing_support::CompanyProgram company(database.dataPath() / "zaz.mdf");
  company.exec("update 公司业务标志信息 set 财务标志='1' where 公司名称 in ('U3','U5')");

  const auto states = meeting::submissionStatus(c, "3", core::companyCodes(6));
  ASSERT_EQ(states.size(), 6u);
  struct Expected {
    const char* company;
    bool advertising;
    int stampOrder;
    bool reports;
    const char* marks;
  } expected[] = {
      {"U1", true, 2, false, "广2"}, {"U2", false, 0, false, ""},  {"U3", true, 1, true, "广1报"},
      {"U4", false, 0, false, ""},   {"U5", false, 3, true, "报"}, {"U6", false, 0, false, ""},  // no flag row
  };
  for (size_t i = 0; i < states.size(); ++i) {
    SCOPED_TRACE(expected[i].company);
    EXPECT_EQ(states[i].company, expected[i].company);
    EXPECT_EQ(states[i].advertising, expected[i].advertising);
    EXPECT_EQ(states[i].stampOrder, expected[i].stampOrder);
    EXPECT_EQ(states[i].reports, expected[i].reports);
    EXPECT_EQ(meeting::advertisingMark(states[i]) + meeting::reportsMark(states[i]), expected[i].marks);
  }
}

}  // namespace
