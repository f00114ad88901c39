#pragma once
#include <stdexcept>

namespace core {

// An action refused before it changed anything; what() is the exact message for the teacher.
struct Refusal : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace core
