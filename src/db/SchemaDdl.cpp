/*
 * Renders the contract tables into statement lists for each engine. createTable writes one CREATE
 * TABLE with a type for each column, taken from embeddedType or serverType. The embedded list also
 * adds triggers for number columns, the code triggers and the indexes, ordered so that each table
 * exists before anything that refers to it.
 */
#include "db/SchemaDdl.h"

#include "db/EmbeddedServer.h"
#include "db/Quote.h"

namespace db {

namespace {

std::string createTable(const ContractTable& table, std::string (*type)(const ContractColumn&)) {
  std::string sql = "CREATE TABLE " + table.name + "(";
  for (size_t i = 0; i < table.described.size(); ++i)
    sql += (i ? ", " : "") + table.described[i].name + " " + type(table.described[i]);
  return sql + ")";
}

// The empty text written into a number column reads back as 0, as a server converts it.
std::vector<std::string> emptyAsZeroTriggers(const ContractTable& table) {
  std::vector<std::string> out;
  std::string set;
  std::string when;
  for (const auto& c : table.described) {
    if (c.kind != ColumnKind::Number) continue;
    // Under NUMERIC affinity SQLite keeps text that is not a well-formed number as text. A blank
    // or empty value therefore shows typeof 'text' and is rewritten to 0, and the WHEN clause
    // limits the update to rows that hold such a value.
    set += std::string(set.empty() ? "" : ",") + c.name + "=CASE WHEN typeof(" + c.name + ")='text' AND trim(" +
           c.name + ")='' THEN 0 ELSE " + c.name + " END";
    when +=
        std::string(when.empty() ? "" : " OR ") + "(typeof(NEW." + c.name + ")='text' AND trim(NEW." + c.name + ")='')";
  }
  if (set.empty()) return out;
  for (const char* event : {"INSERT", "UPDATE"}) {
    // These statements have no IF NOT EXISTS, so they run only on a database that lacks the
    // triggers, such as the empty database createSchema expects.
    out.push_back("CREATE TRIGGER " + table.name + "_空值为零_" + event + " AFTER " + event + " ON " + table.name +
                  " WHEN " + when + " BEGIN UPDATE " + table.name + " SET " + set + " WHERE rowid=NEW.rowid; END");
  }
  return out;
}

std::string columnList(const std::vector<std::string>& columns) {
  std::string list;
  for (const auto& c : columns) list += (list.empty() ? "" : ",") + c;
  return list;
}

}  // namespace

std::string embeddedType(const ContractColumn& column) {
  switch (column.kind) {
    case ColumnKind::Code:
      return "TEXT COLLATE NOCASE";
    case ColumnKind::Text:
      return "TEXT COLLATE RTRIM";
    case ColumnKind::Number:
      return "NUMERIC";
    case ColumnKind::Key:
      return "INTEGER PRIMARY KEY AUTOINCREMENT";
  }
  return {};
}

std::string serverType(const ContractColumn& column) {
  switch (column.kind) {
    case ColumnKind::Code:
    case ColumnKind::Text:
      return "nvarchar(" + std::to_string(column.width) + ")";
    case ColumnKind::Number:
      // The one server type that takes both '' and '3.5', as the contract's texts are written.
      return "float";
    case ColumnKind::Key:
      return "int IDENTITY(1,1)";
  }
  return {};
}

std::vector<std::string> embeddedSchema() {
  std::vector<std::string> out;
  for (const auto& table : contractTables()) {
    out.push_back(createTable(table, embeddedType));
    for (auto& trigger : emptyAsZeroTriggers(table)) out.push_back(std::move(trigger));
  }
  for (const auto& table : contractTables())
    for (const auto& trigger : codeTriggers(table)) out.push_back(trigger.sql);
  for (const auto& index : contractIndexes()) out.push_back(index.sql);
  return out;
}

std::vector<std::string> serverSchema() {
  std::vector<std::string> out;
  for (const auto& table : contractTables()) out.push_back(createTable(table, serverType));
  for (const auto& index : contractIndexes())
    out.push_back("CREATE INDEX " + index.name + " ON " + index.table + "(" + columnList(index.columns) + ")");
  return out;
}

std::string serverCreateDatabase(const std::string& name, const std::string& dataFile, const std::string& logFile) {
  // quote doubles any single quote in the file paths, and the N before each makes it a national
  // literal.
  return "CREATE DATABASE " + name + " ON PRIMARY (NAME = N" + quote(embedded::kLogicalData) + ", FILENAME = N" +
         quote(dataFile) + ") LOG ON (NAME = N" + quote(embedded::kLogicalLog) + ", FILENAME = N" + quote(logFile) +
         ") COLLATE " + kServerCollation;
}

}  // namespace db
