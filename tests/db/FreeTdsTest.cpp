// The ODBC code through FreeTDS against a TDS listener on the loopback address: the numbers of
// server errors, the retry of a deadlock victim, waits, a failed rollback and a dropped connection.
#include <gtest/gtest.h>

#include <algorithm>

#include "FakeTdsServer.h"
#include "db/Wait.h"
#include "support/DbFailure.h"
#include "support/Engines.h"
#include "support/TempDatabase.h"

namespace {

using odbc_testing::FakeTdsServer;

class FreeTdsTest : public ::testing::Test {
 protected:
  void SetUp() override { testing_support::useTestDrivers(); }
  std::unique_ptr<db::Connection> open() {
    return db::open("User ID=sa;password=pw;Initial Catalog=zaz;Data Source=127.0.0.1;Port=" +
                        std::to_string(server.port()) + ";Connect Timeout=5",
                    folder.path());
  }
  // How many requests held a text.
  size_t requestsWith(const std::string& text) const {
    auto all = server.requests();
    return size_t(std::count_if(all.begin(), all.end(), [&](const std::string& r) { return r.find(text) != r.npos; }));
  }
  std::string failureOf(const std::function<void()>& action) { return testing_support::dbFailureOf(action); }

  FakeTdsServer server;
  testing_support::TempFolder folder;
};

TEST_F(FreeTdsTest, ServerErrorsKeepTheirNumbers) {
  auto c = open();
  server.queue("update", {0, 547, "The UPDATE statement conflicted with the CHECK constraint.", false});
  try {
    c->execute("update 市场订单 set 数量='1'");
    FAIL() << "no error";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.nativeError, 547);
    EXPECT_FALSE(e.isDeadlock());
    EXPECT_NE(std::string(e.what()).find("CHECK constraint"), std::string::npos) << e.what();
  }
  server.queue("update",
               {0, db::Error::kDeadlockVictim, "Transaction was deadlocked and has been chosen as the victim.", false});
  try {
    c->execute("update 市场订单 set 数量='1'");
    FAIL() << "no error";
  } catch (const db::Error& e) {
    EXPECT_TRUE(e.isDeadlock());
  }
}

// A deadlock victim's whole action runs once more; a second deadlock is reported to the teacher
// with the server's description, any other failure at once.
TEST_F(FreeTdsTest, ADeadlockVictimsActionIsRetriedOnce) {
  struct Case {
    const char* name;
    std::vector<int> errors;  // the replies to the action's update, in turn
    size_t runs;
    const char* failure;  // nullptr: the action succeeds
  } cases[] = {
      {"one deadlock", {1205}, 2, nullptr},
      {"two deadlocks", {1205, 1205}, 2, "数据库死锁，请重试: "},
      {"another error", {547}, 1, "conflicted"},
      {"no error", {}, 1, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto connection = open();
    const std::string statement = std::string("update 广告费 set P1='1' where 公司='") + c.name + "'";
    for (int error : c.errors)
      server.queue(statement, {0, error, error == 1205 ? "chosen as the deadlock victim" : "conflicted", false});
    auto action = [&] {
      db::Transaction transaction(*connection);
      connection->execute("select 1");
      connection->execute(statement);
      transaction.commit();
    };
    std::string failure;
    try {
      // An enclosing retry (a window's) does not run a reported deadlock again.
      db::retryOnDeadlock([&] { db::retryOnDeadlock(action); });
    } catch (const db::Error& e) {
      failure = e.what();
    }
    EXPECT_EQ(requestsWith(statement), c.runs);
    if (c.failure) {
      EXPECT_NE(failure.find(c.failure), std::string::npos) << failure;
    } else {
      EXPECT_EQ(failure, "");
    }
    // The teacher reads the server's own description too.
    if (c.errors.size() == 2) {
      EXPECT_TRUE(failure.starts_with(db::kDeadlockMessage)) << failure;
      EXPECT_NE(failure.find("chosen as the deadlock victim"), std::string::npos) << failure;
    }
  }
}

// A statement that waits more than a second is shown as a wait, once at its start and once at its
// end, as on the embedded engine; a quick one shows nothing.
TEST_F(FreeTdsTest, AStatementThatWaitsIsReported) {
  auto c = open();
  std::vector<bool> reports;
  db::setWaitObserver([&](bool waiting) { reports.push_back(waiting); });
  c->execute("select 1");
  EXPECT_TRUE(reports.empty());
  server.queue("slow", {1500, 0, "", false});
  c->execute("update slow set a=1");
  db::setWaitObserver(nullptr);
  EXPECT_EQ(reports, (std::vector<bool>{true, false}));
}

// The server refuses the rollback (it had already ended the transaction): the connection goes on,
// and the next action begins, writes and commits as usual.
TEST_F(FreeTdsTest, AFailedRollbackLeavesTheConnectionUsable) {
  auto c = open();
  server.queue("rollback",
               {0, 3903, "The ROLLBACK TRANSACTION request has no corresponding BEGIN TRANSACTION.", false});
  {
    db::Transaction abandoned(*c);
    c->execute("update 系统参数 set 年度业务点='2'");
  }
  ASSERT_GE(requestsWith("rollback"), 1u);
  db::Transaction next(*c);
  c->execute("update 系统参数 set 年度业务点='3'");
  next.commit();
  EXPECT_EQ(requestsWith("年度业务点='3'"), 1u);
  EXPECT_GE(requestsWith("commit"), 1u);
}

// A connection the server dropped fails its statement, is opened again by the next action, and
// says so when that fails too.
TEST_F(FreeTdsTest, ADroppedConnectionIsOpenedAgainAtTheNextAction) {
  auto c = open();
  ASSERT_EQ(server.logins().size(), 1u);
  server.queue("dropped", {0, 0, "", true});
  EXPECT_THROW(c->execute("update dropped set a=1"), db::Error);
  c->execute("update again set a=1");
  EXPECT_EQ(server.logins().size(), 2u);
  EXPECT_EQ(requestsWith("update again"), 1u);

  server.queue("dropped", {0, 0, "", true});
  EXPECT_THROW(c->execute("update dropped set a=2"), db::Error);
  server.stop();
  std::string refused = failureOf([&] { c->execute("update once more set a=1"); });
  EXPECT_NE(refused.find("重新连接失败"), std::string::npos) << refused;
  EXPECT_EQ(refused.find("pw"), std::string::npos) << refused;
}

}  // namespace
