#include "db/odbc/ConnectionString.h"

#include <strings.h>

#include "db/Error.h"

namespace db::odbc {

namespace {

// The teacher's name of an attribute in a refusal.
std::string attributeName(std::string_view key) {
  static const std::pair<const char*, const char*> names[] = {{"PWD", "密码"},
                                                              {"UID", "用户名"},
                                                              {"Server", "服务器名"},
                                                              {"Database", "数据库名"},
                                                              {"TDS_Version", "TDS 版本"}};
  for (const auto& [k, name] : names)
    if (key.size() == std::string_view(k).size() && strncasecmp(key.data(), k, key.size()) == 0) return name;
  return std::string(key);
}

[[noreturn]] void refuse(std::string_view key, const std::string& what) {
  throw Error(attributeName(key) + "中含有" + what + "，数据库驱动无法传递，请更换" + attributeName(key));
}

bool needsBraces(std::string_view value) {
  return value.find_first_of(";{}=") != std::string_view::npos ||
         (!value.empty() &&
          (value.front() == ' ' || value.back() == ' ' || value.front() == '\t' || value.back() == '\t'));
}

}  // namespace

std::string connectionValue(std::string_view key, std::string_view value, Escaping escaping) {
  if (value.find('\0') != std::string_view::npos) refuse(key, "空字符");
  if (escaping == Escaping::None) {
    if (value.find(';') != std::string_view::npos) refuse(key, "字符“;”");
    return std::string(value);
  }
  if (!needsBraces(value)) return std::string(value);
  // The driver ends a braced value at the first "};" and keeps every other brace as it is, so a
  // brace is never doubled; only "};" itself cannot be carried.
  if (value.find("};") != std::string_view::npos) refuse(key, "字符“}”紧接“;”");
  return "{" + std::string(value) + "}";
}

std::string connectionString(std::string_view driver, const std::vector<Attribute>& attributes, Escaping escaping) {
  std::string text = "Driver={" + std::string(driver) + "};";
  for (const auto& a : attributes) text += a.key + "=" + connectionValue(a.key, a.value, escaping) + ";";
  return text;
}

}  // namespace db::odbc
