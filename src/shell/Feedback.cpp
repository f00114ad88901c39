/*
 * Sends a feedback text as one row into 反馈建议 of a configured database. A UTF-8 character count
 * refuses short texts before any connection is made. Missing configuration and any connection or
 * insert failure give the same Failed outcome.
 */
#include "shell/Feedback.h"

#include "db/Connection.h"
#include "db/Quote.h"

namespace shell {

size_t characterCount(const std::string& text) {
  size_t count = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

FeedbackOutcome sendFeedback(const std::string& feedbackServer, const std::filesystem::path& dataPath,
                             const FeedbackSender& sender, const std::string& text) {
  // Too short a text is refused before any connection is tried.
  if (characterCount(text) < MinFeedbackLength) return {FeedbackOutcome::TooShort, "请输入超过10个字的反馈建议内容"};
  const FeedbackOutcome failed{FeedbackOutcome::Failed, "请检查网络，未提交反馈建议"};
  // With no server configured the result is the same network failure message.
  if (feedbackServer.empty()) return failed;
  try {
    auto connection = db::open(feedbackServer, dataPath);
    // Chinese text as national literals on a server, whose collation may hold no Chinese.
    const bool national = connection->isServer();
    connection->execute("Insert into 反馈建议(软件版本,版本号,提交学校,提交日期,提交内容) values (" +
                        db::quote(sender.edition, national) + "," + db::quote(sender.version, national) + "," +
                        db::quote(sender.schoolName, national) + ",getdate()," + db::quote(text, national) + ")");
  } catch (const std::exception&) {
    return failed;
  }
  return {FeedbackOutcome::Sent, "谢谢您的反馈建议，我们会尽快处理。"};
}

}  // namespace shell
