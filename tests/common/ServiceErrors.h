#pragma once

#include <cstdint>
#include <functional>

#include <gtest/gtest.h>

#include "platform/ServiceError.h"

namespace sorvane_tests {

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
