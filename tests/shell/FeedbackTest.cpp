/*
 * Tests sendFeedback against a throwaway feedback database of the embedded engine, which
 * FeedbackServer keeps in a temporary folder. A text of at least ten characters must come back as
 * Sent and leave exactly one row holding the sender's three fields, a date and the unchanged text.
 * A shorter text is refused and leaves the table empty. Every connection that cannot reach that
 * table must give the same Failed outcome and network message.
 */
#include <gtest/gtest.h>

#include "db/Connection.h"
#include "shell/Feedback.h"
#include "support/TempDatabase.h"

using namespace shell;

namespace {

// A feedback database of the embedded engine with its one table.
struct FeedbackServer {
  testing_support::TempFolder folder;
  std::string connectionString = "Initial Catalog=反馈;Data Source=";
  FeedbackServer() {
    // The feedback catalog has to be created through the master catalog before a connection string
    // naming it can open. Both connections take the temporary folder as their data path.
    db::open("Initial Catalog=master;Data Source=", folder.path())->execute("CREATE DATABASE 反馈");
    db::open(connectionString, folder.path())
        ->execute("CREATE TABLE 反馈建议(软件版本 TEXT, 版本号 TEXT, 提交学校 TEXT, 提交日期 TEXT, 提交内容 TEXT)");
  }
  db::Recordset rows() { return db::open(connectionString, folder.path())->query("select * from 反馈建议"); }
};

const FeedbackSender sender{"手工版", "V5.16", "第一中学"};

}  // namespace

TEST(Feedback, TextOfTenCharactersIsSentAndShorterIsRefused) {
  // The boundary is exactly ten characters, counted as characters. Nine Chinese characters are
  // refused although they take more bytes than the ten-letter Latin text, which is sent. The
  // apostrophe in that text checks that the stored content is unchanged.
  struct Case {
    std::string text;
    FeedbackOutcome::Kind kind;
    std::string message;
  } cases[] = {
      {"一二三四五六七八九十", FeedbackOutcome::Sent, "谢谢您的反馈建议，我们会尽快处理。"},
      {"一二三四五六七八九", FeedbackOutcome::TooShort, "请输入超过10个字的反馈建议内容"},
      {"", FeedbackOutcome::TooShort, "请输入超过10个字的反馈建议内容"},
      {"it's fine!", FeedbackOutcome::Sent, "谢谢您的反馈建议，我们会尽快处理。"},
  };
  for (const auto& c : cases) {
    // A fresh server for each case, so a row written by one case cannot be counted by the next.
    FeedbackServer server;
    auto outcome = sendFeedback(server.connectionString, server.folder.path(), sender, c.text);
    EXPECT_EQ(outcome.kind, c.kind) << c.text;
    EXPECT_EQ(outcome.message, c.message) << c.text;
    auto rows = server.rows();
    if (c.kind != FeedbackOutcome::Sent) {
      EXPECT_EQ(rows.rowCount(), 0u) << c.text;
      continue;
    }
    ASSERT_EQ(rows.rowCount(), 1u) << c.text;
    EXPECT_EQ(rows.text(0, "软件版本"), "手工版");
    EXPECT_EQ(rows.text(0, "版本号"), "V5.16");
    EXPECT_EQ(rows.text(0, "提交学校"), "第一中学");
    // Only the presence of the date is checked, since its value depends on the clock when the case
    // runs.
    EXPECT_FALSE(rows.text(0, "提交日期").empty());
    EXPECT_EQ(rows.text(0, "提交内容"), c.text);
  }
}

TEST(Feedback, WithoutAReachableServerTheNetworkIsBlamed) {
  testing_support::TempFolder folder;
  FeedbackServer server;
  const std::string text = "这是一条足够长的反馈建议内容";
  for (const auto& [connection, dataPath] : std::vector<std::pair<std::string, std::filesystem::path>>{
           {"", server.folder.path()},
           {"Initial Catalog=zaz;Data Source=", server.folder.path()},  // no such database
           {server.connectionString, folder.path()},                    // not in that folder
           {"Initial Catalog=反馈;Data Source=FEEDBACK-HOST,1433", server.folder.path()},
       }) {
    auto outcome = sendFeedback(connection, dataPath, sender, text);
    EXPECT_EQ(outcome.kind, FeedbackOutcome::Failed) << connection;
    EXPECT_EQ(outcome.message, "请检查网络，未提交反馈建议") << connection;
  }
  // Characters, not bytes, are counted: three Latin letters and two Chinese ones make 5.
  EXPECT_EQ(characterCount("abc反馈"), 5u);
}
