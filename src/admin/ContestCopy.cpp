/*
 * Copies a contest from one store to another: copyTables reads every contract table from one
 * connection and appends its rows to another inside one transaction, and copyContest runs that
 * copy into a staged target which replaces the destination only after the whole copy succeeds. Any
 * exception during the copy discards the staged target and is rethrown, so the destination is left
 * as it was.
 */
#include "admin/ContestCopy.h"

#include "db/Quote.h"
#include "db/Schema.h"

namespace admin {

namespace {

// A missing field becomes NULL; in server form each text gets the N prefix of a national string
// literal.
std::string literal(const db::Field& value, bool inServerForm) {
  if (!value) return "NULL";
  return (inServerForm ? "N" : "") + db::quote(*value);
}

}  // namespace

void copyTables(db::Connection& from, db::Connection& to, bool inServerForm) {
  db::Transaction transaction(to);
  for (const auto& table : db::contractTables()) {
    std::string columns;
    // Set when any column is a key; in server form identity insert is then switched on so the
    // stored key values are kept.
    bool numbered = false;
    for (const auto& c : table.described) {
      columns += (columns.empty() ? "" : ",") + c.name;
      numbered = numbered || c.kind == db::ColumnKind::Key;
    }
    db::Recordset rows = from.query("select " + columns + " from " + table.name);
    // Empty tables are skipped, so identity insert is never switched for them.
    if (rows.empty()) continue;
    if (numbered && inServerForm) to.execute("SET IDENTITY_INSERT " + table.name + " ON");
    for (size_t r = 0; r < rows.rowCount(); ++r) {
      std::string values;
      for (size_t c = 0; c < rows.columnCount(); ++c)
        values += (c ? "," : "") + literal(rows.field(r, c), inServerForm);
      to.execute("insert into " + table.name + "(" + columns + ") values(" + values + ")");
    }
    if (numbered && inServerForm) to.execute("SET IDENTITY_INSERT " + table.name + " OFF");
  }
  transaction.commit();
}

CopyOutcome copyContest(ContestStore& from, ContestStore& to, bool replace,
                        const std::function<bool(const std::string&)>& confirm) {
  if (!from.exists()) throw db::Error(from.describe() + " 不存在");
  // An existing target without replace is kept when confirm returns false, and nothing is opened
  // or written.
  if (to.exists() && !replace && !confirm(to.describe())) return CopyOutcome::Declined;
  auto source = from.openForReading();
  try {
    auto staged = to.createStaged();
    copyTables(*source, *staged, to.isServer());
    staged.reset();
    source.reset();
    to.putStagedInPlace();
  } catch (...) {
    to.discardStaged();
    throw;
  }
  return CopyOutcome::Copied;
}

}  // namespace admin
