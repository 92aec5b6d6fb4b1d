#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "platform/ServiceError.h"
#include "solidedge/automation/Failure.h"

namespace sorvane_tests {

// The code of the Failure that `statement` throws; 0 when it throws none.
inline std::int32_t failureCode(const std::function<void()>& statement) {
  try {
    statement();
  } catch (const solidedge::Failure& failure) {
    return failure.code();
  }
  return 0;
}

// The number of the ServiceError that `statement` throws (its description must say something); 0 when
// it throws none.
inline std::int32_t serviceErrorNumber(const std::function<void()>& statement) {
  try {
    statement();
  } catch (const platform::ServiceError& error) {
    EXPECT_FALSE(error.description().empty());
    return error.number();
  }
  return 0;
}

// Whether `statement` is refused with "permission denied".
inline bool refuses(const std::function<void()>& statement) {
  return serviceErrorNumber(statement) == platform::errors::permissionDenied;
}

}  // namespace sorvane_tests

// Expects `statement` to throw a Failure with the code `expected`.
#define EXPECT_FAILURE_CODE(statement, expected)                                          \
  do {                                                                                    \
    try {                                                                                 \
      statement;                                                                          \
      ADD_FAILURE() << "no failure from " #statement;                                     \
    } catch (const solidedge::Failure& failure) {                                         \
      EXPECT_EQ(failure.code(), expected) << #statement << ": " << failure.description(); \
    }                                                                                     \
  } while (false)
