#pragma once

#include <utility>

// Runs one step whose failure must not stop the steps after it; no exception leaves it.
template <class Step>
void skipOnFailure(Step&& step) {
  try {
    std::forward<Step>(step)();
  } catch (...) {
  }
}
