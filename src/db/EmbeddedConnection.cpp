/*
 * Opens one registered database of the embedded engine, or master, as a SQLite handle and runs SQL
 * Server-dialect batches on it. run tokenizes a batch and splits it into statements. maintenance
 * takes each database-level statement (BACKUP, RESTORE, CREATE, DROP, ALTER DATABASE) and carries
 * it out through the Server. Every other statement is translated and run on the handle.
 * autoNumberedColumns reads a table's layout once and caches it for the translator and for
 * appendRow, and appendRow keeps one prepared insert per table until the connection is destroyed.
 */
#include "db/EmbeddedConnection.h"

#include <strings.h>

#include "db/Collation.h"
#include "db/Dialect.h"
#include "db/Quote.h"

namespace db::embedded {

EmbeddedConnection::EmbeddedConnection(const std::filesystem::path& dataPath, std::string catalog)
    : server_(dataPath), catalog_(std::move(catalog)) {
  // An empty catalog or "master" in any case opens master's file. Any other name must be
  // registered and its file must exist, or the login error is thrown before a handle is opened.
  if (catalog_.empty() || strcasecmp(catalog_.c_str(), "master") == 0) {
    file_ = server_.masterFile();
  } else {
    auto file = server_.databaseFile(catalog_);
    if (!file || !std::filesystem::exists(*file))
      throw Error("无法打开登录所请求的数据库“" + catalog_ + "”。登录失败。");
    file_ = *file;
  }
  // SQLite keeps collations per connection, so the collation is registered on this handle before
  // any statement can sort or compare with it.
  handle_ = sqlite::Handle(file_, false);
  if (registerChineseCollation(handle_.get()) != SQLITE_OK) handle_.fail("无法注册中文排序规则");
  // Rows the companies' programs write keep the code rules too, also in a database restored
  // from an older backup.
  if (file_.filename() != "master.db") ensureTriggersAndIndexes(handle_);
}

namespace {

// The statement's tokens without blanks.
std::vector<Token> solidTokens(const std::vector<Token>& statement) {
  std::vector<Token> out;
  for (const auto& t : statement)
    if (t.kind != Token::Space) out.push_back(t);
  return out;
}

// A quoted name loses its first and last characters (its delimiters), a string literal gives its
// value, and a bare word is used as written.
std::string nameOf(const Token& t) {
  if (t.kind == Token::QuotedName && t.text.size() >= 2) return t.text.substr(1, t.text.size() - 2);
  if (t.kind == Token::String) return t.stringValue();
  return t.text;
}

// Reads "DISK = 'path'" at position i.
std::string diskPath(const std::vector<Token>& t, size_t& i) {
  // Needs the three tokens DISK, '=' and a string literal. On success i is left just past the
  // string. Any other form throws, which stops the whole batch.
  if (i + 2 < t.size() && t[i].is("DISK") && t[i + 1].isPunct('=') && t[i + 2].kind == Token::String) {
    i += 3;
    return t[i - 1].stringValue();
  }
  throw Error("语法错误: 需要 DISK='文件'");
}

}  // namespace

bool EmbeddedConnection::maintenance(const std::vector<Token>& statement, Recordset& result) {
  auto t = solidTokens(statement);
  // Fewer than two solid tokens cannot be a maintenance statement; the size check also keeps t[1]
  // in range.
  if (t.size() < 2) return false;
  // Only the first two tokens decide. CREATE DATABASE comes here, while CREATE TABLE goes on to
  // the translator.
  bool isMaintenance =
      (t[0].is("BACKUP") || t[0].is("RESTORE") || t[0].is("DROP") || t[0].is("CREATE") || t[0].is("ALTER")) &&
      (t[1].is("DATABASE") || t[1].is("FILELISTONLY"));
  if (!isMaintenance) return false;
  size_t i = 0;
  // Several maintenance statements may follow each other without a separator.
  while (i < t.size()) {
    // Form: BACKUP DATABASE name TO DISK='file'. The name is the token between DATABASE and TO.
    if (t[i].is("BACKUP") && i + 3 < t.size() && t[i + 1].is("DATABASE") && t[i + 3].is("TO")) {
      std::string name = nameOf(t[i + 2]);
      i += 4;
      std::filesystem::path target = diskPath(t, i);
      // A backup always replaces its file here, which is what INIT asks of a server.
      if (i + 1 < t.size() && t[i].is("WITH") && (t[i + 1].is("INIT") || t[i + 1].is("FORMAT"))) i += 2;
      server_.backup(name, target);
    } else if (t[i].is("RESTORE") && i + 2 < t.size() && t[i + 1].is("FILELISTONLY") && t[i + 2].is("FROM")) {
      i += 3;
      // Only FILELISTONLY sets result; a later FILELISTONLY in the same statement replaces it.
      result = server_.fileList(diskPath(t, i));
    } else if (t[i].is("RESTORE") && i + 3 < t.size() && t[i + 1].is("DATABASE") && t[i + 3].is("FROM")) {
      std::string name = nameOf(t[i + 2]);
      i += 4;
      std::string file = diskPath(t, i);
      bool replace = false;
      std::vector<Server::Move> moves;
      // Options are comma separated. For example, WITH REPLACE, MOVE 'a' TO 'b' sets replace and
      // adds one move. The loop stops at the first option not followed by a comma, and the outer
      // loop goes on from there.
      if (i < t.size() && t[i].is("WITH")) {
        ++i;
        while (i < t.size()) {
          if (t[i].is("REPLACE")) {
            replace = true;
            ++i;
          } else if (t[i].is("MOVE") && i + 3 < t.size() && t[i + 1].kind == Token::String && t[i + 2].is("TO") &&
                     t[i + 3].kind == Token::String) {
            moves.push_back({t[i + 1].stringValue(), t[i + 3].stringValue()});
            i += 4;
          } else if (t[i].is("RECOVERY")) {
            ++i;
          } else {
            throw Error("不支持的恢复选项“" + t[i].text + "”");
          }
          if (i < t.size() && t[i].isPunct(',')) {
            ++i;
          } else {
            break;
          }
        }
      }
      // The database this connection has open cannot be restored over; the names are compared
      // case-insensitively.
      if (strcasecmp(name.c_str(), catalog_.c_str()) == 0) throw Error("无法恢复当前正在使用的数据库“" + name + "”");
      server_.restore(name, file, replace, moves);
    } else if (t[i].is("DROP") && i + 2 < t.size() && t[i + 1].is("DATABASE")) {
      // file_ is passed so the server can refuse to drop the file this connection holds.
      server_.drop(nameOf(t[i + 2]), file_);
      i += 3;
    } else if (t[i].is("ALTER") && i + 6 < t.size() && t[i + 1].is("DATABASE") && t[i + 3].is("MODIFY") &&
               t[i + 4].is("NAME") && t[i + 5].isPunct('=')) {
      server_.swap(nameOf(t[i + 2]), nameOf(t[i + 6]), file_);
      i += 7;
    } else if (t[i].is("CREATE") && i + 2 < t.size() && t[i + 1].is("DATABASE")) {
      server_.createDatabase(nameOf(t[i + 2]));
      i += 3;
    } else {
      // Any token that starts no known form throws, including text left after a recognized
      // statement.
      throw Error("语法错误: “" + t[i].text + "”附近");
    }
  }
  return true;
}

std::vector<std::string> EmbeddedConnection::autoNumberedColumns(const std::string& table) {
  // Entries, empty lists included, stay for the connection's life. Nothing here refreshes them
  // after a table is created or altered.
  auto found = autoNumbered_.find(table);
  if (found != autoNumbered_.end()) return found->second;
  std::vector<std::string> columns;
  auto info = handle_.run("PRAGMA table_info(" + quote(table) + ")", true);
  // An INTEGER PRIMARY KEY first column is numbered by the database.
  if (info.rowCount() > 1 && info.text(0, "pk") == "1" && strcasecmp(info.text(0, "type").c_str(), "INTEGER") == 0) {
    for (size_t r = 1; r < info.rowCount(); ++r) columns.push_back(info.text(r, "name"));
  }
  autoNumbered_[table] = columns;
  return columns;
}

Recordset EmbeddedConnection::run(std::string_view sql, bool collectRows) {
  Recordset result;
  // The lambda captures this and is used only while run is on the stack.
  AutoNumberedColumns autoNumbered = [this](const std::string& table) { return autoNumberedColumns(table); };
  for (const auto& statement : splitStatements(tokenize(sql))) {
    if (maintenance(statement, result)) continue;
    Recordset rows = handle_.run(translateStatement(statement, autoNumbered), collectRows);
    // Only the last statement that returns columns becomes the result. For "select 1; update ...",
    // the select's rows are returned because the update has no columns.
    if (collectRows && rows.columnCount() > 0) result = std::move(rows);
  }
  return result;
}

void EmbeddedConnection::execute(std::string_view sql) { run(sql, false); }

Recordset EmbeddedConnection::query(std::string_view sql) { return run(sql, true); }

EmbeddedConnection::~EmbeddedConnection() {
  // The destructor body runs before the members are destroyed, so each statement is finalized
  // while handle_ is still open.
  for (auto& [table, statement] : appendStatements_) sqlite3_finalize(statement);
}

void EmbeddedConnection::appendRow(std::string_view table, const Row& values) {
  std::string name(table);
  // On first use, operator[] creates a null entry. The reference stays valid because std::map
  // nodes do not move.
  sqlite3_stmt*& statement = appendStatements_[name];
  if (!statement) {
    auto columns = autoNumberedColumns(name);
    std::string sql = "insert into " + name;
    // With an auto-numbered key, the column list leaves the key to the database and the values
    // fill the other columns in order. Without one, the values fill the columns from the first.
    if (!columns.empty()) {
      sql += "(";
      for (size_t c = 0; c < columns.size(); ++c) sql += (c ? "," : "") + columns[c];
      sql += ")";
    }
    sql += " values(";
    for (size_t i = 0; i < values.size(); ++i) sql += i ? ",?" : "?";
    sql += ")";
    // On failure the cache entry is erased, so the next call prepares the insert again instead of
    // finding a null statement.
    if (sqlite3_prepare_v3(handle_.get(), sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
        SQLITE_OK) {
      statement = nullptr;
      appendStatements_.erase(name);
      handle_.fail();
    }
  }
  // The placeholder count comes from the first call's values. If the first call for a table passed
  // 3 values, a later call with 4 throws.
  if (static_cast<int>(values.size()) != sqlite3_bind_parameter_count(statement))
    throw Error("表“" + name + "”需要 " + std::to_string(sqlite3_bind_parameter_count(statement)) + " 个值，实有 " +
                std::to_string(values.size()) + " 个");
  for (size_t i = 0; i < values.size(); ++i) {
    int at = static_cast<int>(i + 1);
    if (values[i]) {
      // SQLITE_STATIC binds without copying, so the strings only need to live until the step and
      // reset below, which both happen in this call.
      sqlite3_bind_text(statement, at, values[i]->data(), static_cast<int>(values[i]->size()), SQLITE_STATIC);
    } else {
      sqlite3_bind_null(statement, at);
    }
  }
  sqlite::WaitScope waitScope;
  int rc = sqlite3_step(statement);
  // The reset comes before the result check, so the cached statement can be reused even after a
  // failed step.
  sqlite3_reset(statement);
  if (rc != SQLITE_DONE) handle_.fail();
}

// IMMEDIATE takes the write lock at BEGIN, so a write later in the transaction cannot fail for
// lack of it after reads were made.
void EmbeddedConnection::begin() { handle_.exec("BEGIN IMMEDIATE"); }
void EmbeddedConnection::commit() { handle_.exec("COMMIT"); }
void EmbeddedConnection::rollback() { handle_.exec("ROLLBACK"); }

}  // namespace db::embedded
