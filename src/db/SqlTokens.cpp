/*
 * Splits SQL text into blanks, words, numbers, strings, quoted names and punctuation. Each token
 * covers the next characters in turn, so joining all their texts gives the input back.
 * splitStatements then groups the tokens into statements at semicolons that lie outside CREATE ...
 * BEGIN ... END bodies.
 */
#include "db/SqlTokens.h"

#include <strings.h>

namespace db {

bool Token::is(std::string_view word) const {
  return kind == Word && text.size() == word.size() && strncasecmp(text.data(), word.data(), word.size()) == 0;
}

std::string Token::stringValue() const {
  std::string out;
  // Drops the outer quotes and reads each doubled quote as one, so 'it''s' gives it's.
  for (size_t i = 1; i + 1 < text.size(); ++i) {
    out += text[i];
    if (text[i] == '\'' && i + 1 < text.size() - 1 && text[i + 1] == '\'') ++i;
  }
  return out;
}

namespace {

// Bytes from 0x80 up count as word characters, so a UTF-8 Chinese name is one word, as are names
// with @, # or $.
bool isWordChar(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '@' ||
         c == '#' || c == '$' || c >= 0x80;
}

}  // namespace

std::vector<Token> tokenize(std::string_view sql) {
  std::vector<Token> tokens;
  size_t i = 0;
  const size_t n = sql.size();
  while (i < n) {
    unsigned char c = sql[i];
    size_t start = i;
    Token::Kind kind;
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      while (i < n && (sql[i] == ' ' || sql[i] == '\t' || sql[i] == '\r' || sql[i] == '\n')) ++i;
      kind = Token::Space;
    } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
      while (i < n && sql[i] != '\n') ++i;
      kind = Token::Space;
    } else if (c == '\'') {
      // An unclosed string runs to the end of the text, and '' inside a string does not end it.
      ++i;
      while (i < n) {
        if (sql[i] == '\'') {
          if (i + 1 < n && sql[i + 1] == '\'') {
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        ++i;
      }
      kind = Token::String;
    } else if (c == '"' || c == '[') {
      char close = c == '"' ? '"' : ']';
      ++i;
      while (i < n && sql[i] != close) ++i;
      if (i < n) ++i;
      kind = Token::QuotedName;
    } else if (c >= '0' && c <= '9') {
      while (i < n && ((sql[i] >= '0' && sql[i] <= '9') || sql[i] == '.')) ++i;
      // A number glued to letters (2a) is a word.
      if (i < n && isWordChar(sql[i]) && !(sql[i] >= '0' && sql[i] <= '9')) {
        while (i < n && isWordChar(sql[i])) ++i;
        kind = Token::Word;
      } else {
        kind = Token::Number;
      }
    } else if (isWordChar(c)) {
      while (i < n && isWordChar(sql[i])) ++i;
      kind = Token::Word;
    } else {
      ++i;
      kind = Token::Punct;
    }
    tokens.push_back(Token{kind, std::string(sql.substr(start, i - start))});
  }
  return tokens;
}

std::vector<std::vector<Token>> splitStatements(const std::vector<Token>& tokens) {
  // Tokens before the first semicolon go to this first statement.
  std::vector<std::vector<Token>> statements(1);
  // A trigger body (CREATE ... BEGIN ...; END) keeps its own semicolons.
  const Token* first = nullptr;
  int blocks = 0;
  for (const auto& t : tokens) {
    if (t.isPunct(';') && blocks == 0) {
      statements.emplace_back();
      first = nullptr;
      continue;
    }
    if (t.kind != Token::Space && !first) first = &t;
    if (first && first->is("CREATE")) {
      // BEGIN and CASE open a block, and END closes one, only in a statement that starts with
      // CREATE. In "CREATE TRIGGER t ... BEGIN UPDATE x SET a=CASE WHEN b THEN 1 END; END; SELECT
      // 1" the inner ';' stays, and the split falls after the last END.
      if (t.is("BEGIN") || t.is("CASE")) ++blocks;
      if (t.is("END") && blocks > 0) --blocks;
    }
    statements.back().push_back(t);
  }
  std::vector<std::vector<Token>> result;
  for (auto& s : statements) {
    // Blanks around a statement are dropped.
    while (!s.empty() && s.back().kind == Token::Space) s.pop_back();
    size_t lead = 0;
    while (lead < s.size() && s[lead].kind == Token::Space) ++lead;
    s.erase(s.begin(), s.begin() + lead);
    if (!s.empty()) result.push_back(std::move(s));
  }
  return result;
}

std::string joinTokens(const std::vector<Token>& tokens, size_t begin, size_t end) {
  std::string out;
  // end is clamped to the token count, and a begin at or past end gives the empty text.
  for (size_t i = begin; i < end && i < tokens.size(); ++i) out += tokens[i].text;
  return out;
}

}  // namespace db
