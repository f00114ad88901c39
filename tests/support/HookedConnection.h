#pragma once
// A connection that runs an action of the test at a chosen moment of an action under test: before
// the transaction begins, or right after the first statement that begins with a given text.
// Everything else goes to the connection it wraps.
#include <functional>
#include <string>
#include <string_view>

#include "db/Connection.h"

namespace testing_support {

class HookedConnection : public db::Connection {
 public:
  explicit HookedConnection(db::Connection& inner) : inner_(inner) {}
  HookedConnection& beforeBegin(std::function<void()> action) {
    beforeBegin_ = std::move(action);
    return *this;
  }
  HookedConnection& after(std::string statementStart, std::function<void()> action) {
    afterStart_ = std::move(statementStart);
    after_ = std::move(action);
    return *this;
  }

  void execute(std::string_view sql) override {
    inner_.execute(sql);
    afterStatement(sql);
  }
  db::Recordset query(std::string_view sql) override {
    auto rows = inner_.query(sql);
    afterStatement(sql);
    return rows;
  }
  void appendRow(std::string_view table, const db::Row& values) override { inner_.appendRow(table, values); }
  void begin() override {
    if (beforeBegin_) std::exchange(beforeBegin_, nullptr)();
    inner_.begin();
  }
  void commit() override { inner_.commit(); }
  void rollback() override { inner_.rollback(); }
  const std::string& catalog() const override { return inner_.catalog(); }

 private:
  void afterStatement(std::string_view sql) {
    if (after_ && sql.starts_with(afterStart_)) std::exchange(after_, nullptr)();
  }

  db::Connection& inner_;
  std::function<void()> beforeBegin_;
  std::string afterStart_;
  std::function<void()> after_;
};

}  // namespace testing_support
