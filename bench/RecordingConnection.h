#pragma once
// A connection that passes everything on to the program's own and writes down what reached the
// engine: each statement as the embedded dialect translates it, and each appended row. Replaying
// the record through raw SQLite, prepared directly and in one transaction, gives the lower bound
// of an action: the same reads and writes without the program around them.
#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Schema.h"

namespace bench {

class RecordingConnection : public db::Connection {
 public:
  explicit RecordingConnection(db::Connection& inner) : inner_(inner) {}

  void execute(std::string_view sql) override {
    record(sql);
    inner_.execute(sql);
  }
  db::Recordset query(std::string_view sql) override {
    record(sql);
    return inner_.query(sql);
  }
  void appendRow(std::string_view table, const db::Row& values) override {
    if (recording_) appended_.push_back({statements_.size(), std::string(table), values});
    inner_.appendRow(table, values);
  }
  void begin() override { inner_.begin(); }
  void commit() override { inner_.commit(); }
  void rollback() override { inner_.rollback(); }
  const std::string& catalog() const override { return inner_.catalog(); }

  // Starts a new record. While recording, the statements and rows are only kept as they came;
  // stop() turns them into the steps of the replay, outside the action's time.
  void start() {
    statements_.clear();
    appended_.clear();
    steps_.clear();
    recording_ = true;
  }
  void stop() {
    recording_ = false;
    size_t next = 0;
    for (size_t i = 0; i <= statements_.size(); ++i) {
      for (; next < appended_.size() && appended_[next].before == i; ++next) {
        Step step;
        step.table = appended_[next].table;
        for (const auto& v : appended_[next].values) step.values.push_back(v ? *v : std::string());
        steps_.push_back(std::move(step));
      }
      if (i == statements_.size()) break;
      for (auto& statement : db::translateBatch(statements_[i], autoNumbered)) {
        Step step;
        step.sql = std::move(statement);
        steps_.push_back(std::move(step));
      }
    }
  }

  // Runs the record through raw SQLite in one write transaction: every statement prepared and
  // stepped to its end, every field of every row read; the appended rows through one prepared
  // insert per table.
  void replay(sqlite3* db) const {
    check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db, "begin");
    std::map<std::string, sqlite3_stmt*> inserts;
    for (const auto& step : steps_) {
      if (step.table.empty()) {
        readAll(db, step.sql);
        continue;
      }
      sqlite3_stmt*& insert = inserts[step.table];
      if (!insert) {
        std::string marks;
        for (size_t i = 0; i < step.values.size(); ++i) marks += i ? ",?" : "?";
        const std::string sql = "insert into " + step.table + " values(" + marks + ")";
        check(sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr), db, sql.c_str());
      }
      for (size_t i = 0; i < step.values.size(); ++i)
        sqlite3_bind_text(insert, static_cast<int>(i + 1), step.values[i].c_str(),
                          static_cast<int>(step.values[i].size()), SQLITE_STATIC);
      check(sqlite3_step(insert), db, "insert");
      sqlite3_reset(insert);
    }
    for (auto& [table, insert] : inserts) sqlite3_finalize(insert);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
  }

  size_t steps() const { return steps_.size(); }

 private:
  struct Step {
    std::string sql;    // a translated statement, or
    std::string table;  // an appended row's table
    std::vector<std::string> values;
  };

  void record(std::string_view sql) {
    if (recording_) statements_.emplace_back(sql);
  }

  // The only auto-numbered table of the contract is 投标排名, whose first column 序号 the
  // database numbers.
  static std::vector<std::string> autoNumbered(const std::string& table) {
    for (const auto& t : db::contractTables())
      if (t.name == table && !t.columns.empty() && t.columns.front() == "序号")
        return std::vector<std::string>(t.columns.begin() + 1, t.columns.end());
    return {};
  }

  // A row appended before statement number `before` of the record.
  struct Appended {
    size_t before;
    std::string table;
    db::Row values;
  };

  db::Connection& inner_;
  bool recording_ = false;
  std::vector<std::string> statements_;
  std::vector<Appended> appended_;
  std::vector<Step> steps_;
};

}  // namespace bench
