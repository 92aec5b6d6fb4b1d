#pragma once

#include <string_view>

#include "solidedge/automation/Variant.h"

namespace solidedge {

// How a program reaches an application: attach to a running one, or start a new one. Both throw Failure
// when they cannot.
class Host {
 public:
  virtual ~Host() = default;
  virtual ObjectRef attach(std::string_view progId) = 0;
  virtual ObjectRef start(std::string_view progId) = 0;
};

}  // namespace solidedge
