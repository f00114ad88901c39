#pragma once
// Feedback to the vendor: one insert into 反馈建议 of the feedback database named in the
// settings.
#include <filesystem>
#include <string>

namespace shell {

inline constexpr size_t MinFeedbackLength = 10;  // characters

struct FeedbackSender {
  std::string edition;     // 软件版本
  std::string version;     // 版本号
  std::string schoolName;  // 提交学校
};

struct FeedbackOutcome {
  enum Kind {
    TooShort,  // the window stays
    Sent,      // the window closes
    Failed,    // no server, no connection or the insert refused; the window stays
  } kind;
  std::string message;
};

// The number of characters of a UTF-8 text.
size_t characterCount(const std::string& text);

// Sends the text when it has at least 10 characters. feedbackServer is a connection string of
// the system (empty: none); an embedded database is looked for in dataPath.
FeedbackOutcome sendFeedback(const std::string& feedbackServer, const std::filesystem::path& dataPath,
                             const FeedbackSender& sender, const std::string& text);

}  // namespace shell
