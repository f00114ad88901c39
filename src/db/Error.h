#pragma once
#include <stdexcept>
#include <string>

namespace db {

// A statement or connection failed; what() is the engine's description.
struct Error : std::runtime_error {
  // SQL Server's number of a deadlock victim: the server rolled the transaction back.
  static constexpr int kDeadlockVictim = 1205;

  explicit Error(const std::string& description, int nativeError = 0, std::string state = {})
      : std::runtime_error(description), nativeError(nativeError), state(std::move(state)) {}

  // The data source's own number of the failure (0 when it gave none) and the SQLSTATE of an
  // ODBC failure ("40001").
  int nativeError = 0;
  std::string state;

  bool isDeadlock() const { return nativeError == kDeadlockVictim; }
};

}  // namespace db
