#pragma once
// The description of the db::Error an action throws; a test failure (and "") when it throws none.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "db/Error.h"

namespace testing_support {

inline std::string dbFailureOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const db::Error& e) {
    return e.what();
  }
  ADD_FAILURE() << "no db::Error";
  return {};
}

}  // namespace testing_support
