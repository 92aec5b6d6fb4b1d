#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "platform/ServiceError.h"
#include "solidedge/automation/Failure.h"

// A failure that ends a step of the run, as the run's messages give it: a number and a description.
struct RunFailure {
  std::int32_t number = 0;
  std::string description;
};

// Runs `step`; gives the failure that ended it (an automation or platform failure with its code, any
// other exception with 0), or nothing when it went through.
template <class Step>
std::optional<RunFailure> catchRunFailure(Step&& step) {
  try {
    std::forward<Step>(step)();
    return std::nullopt;
  } catch (const solidedge::Failure& failure) {
    return RunFailure{failure.code(), failure.description()};
  } catch (const platform::ServiceError& error) {
    return RunFailure{error.number(), error.description()};
  } catch (const std::exception& error) {
    return RunFailure{0, error.what()};
  }
}
