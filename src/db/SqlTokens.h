#pragma once
// Splits statement text into tokens so that text inside quotes is never taken for SQL.
#include <string>
#include <string_view>
#include <vector>

namespace db {

struct Token {
  enum Kind { Space, Word, Number, String, QuotedName, Punct } kind;
  std::string text;  // the token exactly as written (a String keeps its quotes)

  bool is(std::string_view word) const;  // a Word equal to word, letter case ignored
  bool isPunct(char c) const { return kind == Punct && text.size() == 1 && text[0] == c; }
  // The value of a String token: quotes removed, doubled quotes made single.
  std::string stringValue() const;
};

std::vector<Token> tokenize(std::string_view sql);

// Splits a batch at the semicolons outside quotes; empty statements are dropped.
std::vector<std::vector<Token>> splitStatements(const std::vector<Token>& tokens);

std::string joinTokens(const std::vector<Token>& tokens, size_t begin, size_t end);

}  // namespace db
