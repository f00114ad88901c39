/*
 * Translates statements in SQL Server's dialect into SQLite text. A Translator walks one
 * statement's tokens, rewriting CONVERT, LEN, ISNULL and GETDATE, turning TOP n into a trailing
 * LIMIT, dropping table hints and N prefixes, adding the Chinese collation to ORDER BY and GROUP
 * BY terms, and trimming literals compared with code columns. Parenthesized parts are translated
 * recursively as their own ranges. translateBatch splits a batch and puts a row-less write before
 * each statement that carries an exclusive table hint.
 */
#include "db/Dialect.h"

#include <strings.h>

#include "db/Collation.h"
#include "db/Quote.h"
#include "db/Schema.h"

namespace db {

namespace {

// Maps a type name in any case to the SQLite type used in CAST; varchar, any unlisted name and an
// empty one give TEXT.
std::string sqliteType(const std::string& type) {
  static const char* const real[] = {"float", "real", "decimal", "numeric", "money", "double"};
  static const char* const integer[] = {"int", "integer", "bigint", "smallint", "tinyint", "bit"};
  for (const char* r : real)
    if (strcasecmp(type.c_str(), r) == 0) return "REAL";
  for (const char* i : integer)
    if (strcasecmp(type.c_str(), i) == 0) return "INTEGER";
  return "TEXT";
}

std::string unquotedName(const Token& token) {
  // Strips the first and last character of a quoted name; a plain word comes back as it is.
  if (token.kind == Token::QuotedName && token.text.size() >= 2) return token.text.substr(1, token.text.size() - 2);
  return token.text;
}

bool isComparison(const Token& token) {
  return token.kind == Token::Punct && token.text.size() == 1 &&
         std::string_view("=<>!").find(token.text[0]) != std::string_view::npos;
}

// Marks the text literals compared with a code column ("公司='U9 '", "'U9 '=公司", "公司 in ('U1 ')").
// SQL Server ignores their trailing blanks, and the engine stores codes without them, so the
// literal loses its trailing blanks too.
std::vector<bool> literalsComparedWithCodes(const std::vector<Token>& t) {
  // One flag per token, indexed like the tokens, so the Translator reads it at the token's own
  // position.
  std::vector<bool> trim(t.size());
  std::vector<size_t> s;  // positions of the tokens that are not blank
  for (size_t i = 0; i < t.size(); ++i)
    if (t[i].kind != Token::Space) s.push_back(i);
  auto at = [&](size_t k) -> const Token& { return t[s[k]]; };
  for (size_t k = 0; k < s.size(); ++k) {
    const Token& column = at(k);
    if ((column.kind != Token::Word && column.kind != Token::QuotedName) || !isCodeColumn(unquotedName(column)))
      continue;
    // column op literal
    size_t j = k + 1;
    while (j < s.size() && j < k + 3 && isComparison(at(j))) ++j;
    // One or two comparison tokens follow the column: the literal after them, optionally behind N,
    // is marked.
    if (j > k + 1) {
      if (j + 1 < s.size() && at(j).is("N") && at(j + 1).kind == Token::String) ++j;
      if (j < s.size() && at(j).kind == Token::String) trim[s[j]] = true;
    }
    // column [not] in (literal, ...)
    j = k + 1;
    if (j < s.size() && at(j).is("NOT")) ++j;
    if (j + 1 < s.size() && at(j).is("IN") && at(j + 1).isPunct('(')) {
      // The scan stops at the first parenthesis, so a literal in a nested list or subquery stays
      // unmarked.
      for (size_t m = j + 2; m < s.size() && !at(m).isPunct(')') && !at(m).isPunct('('); ++m)
        if (at(m).kind == Token::String) trim[s[m]] = true;
    }
    // literal op column (the column perhaps with its table: t.公司)
    j = k;
    // For t.公司 the left side lies before the table name. Example: 'U9 '=t.公司 gives non-blank
    // tokens 'U9 ', =, t, ., 公司; j moves from 4 to 2, steps back over = to 1, and the literal at 0
    // is marked.
    if (j >= 2 && at(j - 1).isPunct('.')) j -= 2;
    const size_t left = j;
    while (j > 0 && j + 2 > left && isComparison(at(j - 1))) --j;
    if (j < left && j > 0 && at(j - 1).kind == Token::String) trim[s[j - 1]] = true;
  }
  return trim;
}

// The table hints of SQL Server (with (updlock, holdlock)): the embedded engine locks whole
// databases, so they change nothing there.
bool isTableHint(const Token& token) {
  static const char* const hints[] = {"NOLOCK",       "READUNCOMMITTED", "UPDLOCK",       "HOLDLOCK",
                                      "SERIALIZABLE", "REPEATABLEREAD",  "READCOMMITTED", "READCOMMITTEDLOCK",
                                      "ROWLOCK",      "PAGLOCK",         "TABLOCK",       "TABLOCKX",
                                      "XLOCK",        "READPAST",        "NOWAIT"};
  for (const char* hint : hints)
    if (token.is(hint)) return true;
  return false;
}

// The words that end an ORDER BY or GROUP BY clause.
bool endsClause(const Token& token) {
  static const char* const words[] = {"HAVING", "ORDER",     "GROUP", "LIMIT", "UNION",
                                      "EXCEPT", "INTERSECT", "FOR",   "OPTION"};
  for (const char* word : words)
    if (token.is(word)) return true;
  return false;
}

std::string withoutTrailingBlanks(std::string value) {
  while (!value.empty() && value.back() == ' ') value.pop_back();
  return value;
}

class Translator {
 public:
  // The flags are computed once for the whole statement; the recursive calls of range index them
  // by absolute position.
  Translator(const std::vector<Token>& tokens, const AutoNumberedColumns& autoNumbered)
      : t_(tokens), autoNumbered_(autoNumbered), trim_(literalsComparedWithCodes(tokens)) {}

  // TOP n is held in limit and appended as LIMIT n after the whole range, so inside parentheses it
  // ends up at the end of that subquery.
  std::string range(size_t begin, size_t end) {
    std::string out;
    std::string limit;
    const Token* previous = nullptr;  // the last token that is not blank
    // DELETE and INSERT are rewritten only as the first non-blank token of a range.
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
          // commaAt skips a length in parentheses: CONVERT(varchar(10), x) gives CAST(x AS TEXT).
          out += "CAST(" + range(comma + 1, close) + " AS " + sqliteType(type < close ? t_[type].text : "") + ")";
          i = close + 1;
          previous = &t_[close < end ? close : end - 1];
          continue;
        }
        if (call && k.is("LEN")) {
          size_t close = matching(j, end);
          // SQL Server's LEN does not count trailing blanks, hence the rtrim.
          out += "length(rtrim(" + range(j + 1, close) + "))";
          i = close + 1;
          previous = &t_[close < end ? close : end - 1];
          continue;
        }
        if (call && k.is("ISNULL")) {
          // Only the name changes; the arguments are translated by the '(' case on the next
          // tokens.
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
        // Taken only right after SELECT or DISTINCT and only with a number; the blank after the
        // number is skipped so no double blank is left.
        if (k.is("TOP") && previous && (previous->is("SELECT") || previous->is("DISTINCT")) && j < end &&
            t_[j].kind == Token::Number) {
          limit = t_[j].text;
          i = j + 1;
          if (i < end && t_[i].kind == Token::Space) ++i;
          continue;
        }
        if (k.is("WITH") && j < end && t_[j].isPunct('(')) {
          size_t close = matching(j, end);
          // Only a WITH whose parentheses hold table hints alone is dropped with them; any other
          // WITH stays.
          if (onlyHints(j + 1, close)) {
            i = close < end ? close + 1 : end;
            continue;
          }
        }
        if ((k.is("ORDER") || k.is("GROUP")) && j < end && t_[j].is("BY")) {
          // The keyword, blanks and BY are copied; orderedTerms writes the terms and returns where
          // the clause ends, and this loop resumes there.
          out += k.text + joinTokens(t_, i + 1, j + 1);
          previous = &t_[j];
          i = orderedTerms(j + 1, end, out);
          continue;
        }
        if (k.is("N") && i + 1 < end && t_[i + 1].kind == Token::String) {
          ++i;  // N'text' is plain text here
          continue;
        }
        // DELETE 表 WHERE ... gains the FROM that SQLite requires.
        if (i == first && k.is("DELETE") && j < end && !t_[j].is("FROM")) {
          out += k.text + " FROM";
          previous = &k;
          ++i;
          continue;
        }
        // For INSERT INTO 表 VALUES (...), a non-empty list of columns from the callback is written
        // before VALUES, as INSERT INTO 表(a,b) VALUES (...); an empty list leaves it unchanged.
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
        // A closing ')' is written only when matching found one.
        out += "(" + range(i + 1, close) + (close < end ? ")" : "");
        previous = &t_[close < end ? close : end - 1];
        i = close + 1;
        continue;
      }
      // A flagged literal is re-quoted without its trailing blanks; blanks never become previous,
      // so TOP still sees SELECT across them.
      out += trim_[i] ? quote(withoutTrailingBlanks(k.stringValue())) : k.text;
      if (k.kind != Token::Space) previous = &k;
      ++i;
    }
    if (!limit.empty()) out += " LIMIT " + limit;
    return out;
  }

 private:
  // Whether the tokens between the parentheses of WITH (...) are table hints only.
  bool onlyHints(size_t begin, size_t end) const {
    // At least one hint is required, so WITH () is kept.
    bool any = false;
    for (size_t i = begin; i < end; ++i) {
      if (t_[i].kind == Token::Space || t_[i].isPunct(',')) continue;
      if (!isTableHint(t_[i])) return false;
      any = true;
    }
    return any;
  }

  // The terms of an ORDER BY or GROUP BY clause starting at begin, each compared with the
  // console's Chinese collation (numbers are compared as numbers whatever the collation), with
  // its ASC or DESC kept after it. Returns where the clause ends.
  size_t orderedTerms(size_t begin, size_t end, std::string& out) {
    // The clause ends at an ending keyword at its own depth or at a ')' closing a parenthesis
    // opened before it, as at the end of a subquery.
    size_t clauseEnd = begin;
    int depth = 0;
    for (; clauseEnd < end; ++clauseEnd) {
      const Token& k = t_[clauseEnd];
      if (k.isPunct('(')) ++depth;
      if (k.isPunct(')') && --depth < 0) break;
      if (depth == 0 && endsClause(k)) break;
    }
    for (size_t term = begin; term < clauseEnd;) {
      size_t comma = commaAt(term, clauseEnd);
      size_t last = comma;  // one past the term's last token that is not blank
      while (last > term && t_[last - 1].kind == Token::Space) --last;
      // direction is where ASC or DESC starts, or the term's end: 'a DESC' becomes a COLLATE
      // Chinese_PRC_CI_AS DESC.
      size_t direction = last;
      if (last > term && (t_[last - 1].is("ASC") || t_[last - 1].is("DESC"))) {
        direction = last - 1;
        while (direction > term && t_[direction - 1].kind == Token::Space) --direction;
      }
      // A term that is blank before direction gets no collation.
      if (direction > solid(term, direction)) {
        out += range(term, direction) + " COLLATE " + kChineseCollation + range(direction, comma);
      } else {
        out += range(term, comma);
      }
      if (comma < clauseEnd) out += t_[comma].text;
      term = comma < clauseEnd ? comma + 1 : clauseEnd;
    }
    return clauseEnd;
  }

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

  const std::vector<Token>& t_;
  const AutoNumberedColumns& autoNumbered_;
  const std::vector<bool> trim_;
};

}  // namespace

std::string translateStatement(const std::vector<Token>& statement, const AutoNumberedColumns& autoNumbered) {
  Translator translator(statement, autoNumbered);
  return translator.range(0, statement.size());
}

// For each WITH (...) whose hints include UPDLOCK, XLOCK or TABLOCKX, returns a DELETE on the
// hinted table that removes no row, so a write reaches that table's database before the statement
// reads.
std::vector<std::string> writeLocksFor(const std::vector<Token>& statement) {
  std::vector<Token> t;
  for (const auto& token : statement)
    if (token.kind != Token::Space) t.push_back(token);
  std::vector<std::string> locks;
  for (size_t i = 1; i + 1 < t.size(); ++i) {
    if (!t[i].is("WITH") || !t[i + 1].isPunct('(')) continue;
    bool exclusive = false;
    size_t k = i + 2;
    for (; k < t.size() && !t[k].isPunct(')'); ++k) {
      // A token that is neither hint nor comma ends the scan, and the check below then skips this
      // WITH.
      if (!isTableHint(t[k]) && !t[k].isPunct(',')) break;
      exclusive = exclusive || t[k].is("UPDLOCK") || t[k].is("XLOCK") || t[k].is("TABLOCKX");
    }
    if (!exclusive || k >= t.size() || !t[k].isPunct(')')) continue;
    // "from 表 with (...)", "from 表 别名 with (...)" or "from 表 as 别名 with (...)".
    size_t table = i - 1;
    auto isName = [](const Token& token) { return token.kind == Token::Word || token.kind == Token::QuotedName; };
    // Example: from 库存 k with (updlock) sees the name 库存 before k and locks 库存; after AS the table
    // is two tokens further back, and a position below zero wraps and fails the size check.
    if (table >= 1 && t[table - 1].is("AS"))
      table -= 2;
    else if (table >= 1 && isName(t[table - 1]) && !t[table - 1].is("FROM") && !t[table - 1].is("JOIN") &&
             !t[table - 1].is("UPDATE"))
      table -= 1;
    if (table < t.size() && isName(t[table])) locks.push_back("DELETE FROM " + t[table].text + " WHERE 0");
  }
  return locks;
}

std::vector<std::string> translateBatch(std::string_view sql, const AutoNumberedColumns& autoNumbered) {
  std::vector<std::string> result;
  for (const auto& statement : splitStatements(tokenize(sql))) {
    // Lock statements precede the translated statement, in the order of their hints.
    for (auto& lock : writeLocksFor(statement)) result.push_back(std::move(lock));
    result.push_back(translateStatement(statement, autoNumbered));
  }
  return result;
}

}  // namespace db
