#pragma once
#include <stdexcept>
#include <string>

namespace db {

// A statement or connection failed; what() is the engine's description.
struct Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace db
