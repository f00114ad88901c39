#pragma once
// A TDS listener on 127.0.0.1 that speaks just enough of the protocol for FreeTDS to log in and
// run statements: it answers the pre-login without encryption, reads the login (the user and the
// password as FreeTDS sent them), accepts it, and answers every request with the reply the test
// queued (by default a plain "done"). Result rows it never sends. Lets the tests drive the ODBC
// code through FreeTDS the way a server would: errors with their numbers, waits, dropped
// connections.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace odbc_testing {

class FakeTdsServer {
 public:
  struct Reply {
    int delayMilliseconds = 0;
    int errorNumber = 0;  // a server error with this number (1205: deadlock victim)
    std::string errorText;
    bool drop = false;  // close the connection instead of answering
  };
  struct Login {
    std::string user;
    std::string password;
  };

  FakeTdsServer();
  ~FakeTdsServer();
  FakeTdsServer(const FakeTdsServer&) = delete;
  FakeTdsServer& operator=(const FakeTdsServer&) = delete;

  int port() const { return port_; }
  // The reply to the next request whose SQL text contains a text ("" for any request, also the
  // transaction requests "begin", "commit" and "rollback").
  void queue(std::string matching, Reply reply);
  std::vector<Login> logins() const;
  // Every request as text: the SQL of a batch, or "begin", "commit", "rollback".
  std::vector<std::string> requests() const;
  // Stops answering: later logins fail.
  void stop();

 private:
  void acceptLoop();
  void serve(int client);
  Reply replyFor(const std::string& request);

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_ = false;
  std::thread acceptor_;
  mutable std::mutex mutex_;
  std::vector<std::thread> sessions_;
  std::vector<int> clients_;
  std::deque<std::pair<std::string, Reply>> replies_;
  std::vector<Login> logins_;
  std::vector<std::string> requests_;
};

}  // namespace odbc_testing
