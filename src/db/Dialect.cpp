#include "db/Dialect.h"

#include <strings.h>

namespace db {

namespace {

std::string sqliteType(const std::string& type) {
  static const char* const real[] = {"float", "real", "decimal", "numeric", "money", "double"};
  static const char* const integer[] = {"int", "integer", "bigint", "smallint", "tinyint", "bit"};
  for (const char* r : real)
    if (strcasecmp(type.c_str(), r) == 0) return "REAL";
  for (const char* i : integer)
    if (strcasecmp(type.c_str(), i) == 0) return "INTEGER";
  return "TEXT";
}

class Translator {
 public:
  Translator(const std::vector<Token>& tokens, const AutoNumberedColumns& autoNumbered)
      : t_(tokens), autoNumbered_(autoNumbered) {}

  std::string range(size_t begin, size_t end) {
    std::string out;
    std::string limit;
    const Token* previous = nullptr;  // the last token that is not blank
    const size_t first = solid(begin, end);
    for (size_t i = begin; i < end;) {
      const Token& k = t_[i];
      if (k.kind == Token::Word) {
        size_t j = solid(i + 1, end);
        bool call = j < end && t_[j].isPunct('(');
        if (call && k.is("CONVERT")) {
          size_t close = matching(j, end);
          size_t type = solid(j + 1, close);
          size_t comma = commaAt(type, close);
          out += "CAST(" + range(comma + 1, close) + " AS " + sqliteType(type < close ? t_[type].text : "") + ")";
          i = close + 1;
          previous = &t_[close < end ? close : end - 1];
          continue;
        }
        if (call && k.is("LEN")) {
          size_t close = matching(j, end);
          out += "length(rtrim(" + range(j + 1, close) + "))";
          i = close + 1;
          previous = &t_[close < end ? close : end - 1];
          continue;
        }
        if (call && k.is("ISNULL")) {
          out += "IFNULL";
          previous = &k;
          ++i;
          continue;
        }
        if (call && k.is("GETDATE")) {
          size_t close = matching(j, end);
          out += "datetime('now','localtime')";
          i = close + 1;
          previous = &t_[close < end ? close : end - 1];
          continue;
        }
        if (k.is("TOP") && previous && (previous->is("SELECT") || previous->is("DISTINCT")) && j < end &&
            t_[j].kind == Token::Number) {
          limit = t_[j].text;
          i = j + 1;
          if (i < end && t_[i].kind == Token::Space) ++i;
          continue;
        }
        if (k.is("N") && i + 1 < end && t_[i + 1].kind == Token::String) {
          ++i;  // N'text' is plain text here
          continue;
        }
        if (i == first && k.is("DELETE") && j < end && !t_[j].is("FROM")) {
          out += k.text + " FROM";
          previous = &k;
          ++i;
          continue;
        }
        if (i == first && k.is("INSERT") && j < end && t_[j].is("INTO")) {
          size_t name = solid(j + 1, end);
          size_t values = solid(name + 1, end);
          if (values < end && t_[values].is("VALUES")) {
            auto columns = autoNumbered_(unquotedName(t_[name]));
            if (!columns.empty()) {
              out += joinTokens(t_, i, name + 1) + "(";
              for (size_t c = 0; c < columns.size(); ++c) out += (c ? "," : "") + columns[c];
              out += ") ";
              i = values;
              continue;
            }
          }
        }
      }
      if (k.isPunct('(')) {
        size_t close = matching(i, end);
        out += "(" + range(i + 1, close) + (close < end ? ")" : "");
        previous = &t_[close < end ? close : end - 1];
        i = close + 1;
        continue;
      }
      out += k.text;
      if (k.kind != Token::Space) previous = &k;
      ++i;
    }
    if (!limit.empty()) out += " LIMIT " + limit;
    return out;
  }

 private:
  size_t solid(size_t i, size_t end) const {
    while (i < end && t_[i].kind == Token::Space) ++i;
    return i;
  }

  // The ')' that closes the '(' at open, or end when it is missing.
  size_t matching(size_t open, size_t end) const {
    int depth = 0;
    for (size_t i = open; i < end; ++i) {
      if (t_[i].isPunct('(')) ++depth;
      if (t_[i].isPunct(')') && --depth == 0) return i;
    }
    return end;
  }

  // The first ',' at the outer level between begin and end.
  size_t commaAt(size_t begin, size_t end) const {
    int depth = 0;
    for (size_t i = begin; i < end; ++i) {
      if (t_[i].isPunct('(')) ++depth;
      if (t_[i].isPunct(')')) --depth;
      if (depth == 0 && t_[i].isPunct(',')) return i;
    }
    return end;
  }

  static std::string unquotedName(const Token& token) {
    if (token.kind == Token::QuotedName && token.text.size() >= 2) return token.text.substr(1, token.text.size() - 2);
    return token.text;
  }

  const std::vector<Token>& t_;
  const AutoNumberedColumns& autoNumbered_;
};

}  // namespace

std::string translateStatement(const std::vector<Token>& statement, const AutoNumberedColumns& autoNumbered) {
  Translator translator(statement, autoNumbered);
  return translator.range(0, statement.size());
}

std::vector<std::string> translateBatch(std::string_view sql, const AutoNumberedColumns& autoNumbered) {
  std::vector<std::string> result;
  for (const auto& statement : splitStatements(tokenize(sql))) result.push_back(translateStatement(statement, autoNumbered));
  return result;
}

}  // namespace db
