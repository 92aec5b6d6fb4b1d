#pragma once

#include <functional>
#include <string>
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
  // Where the host tells what a run should know about the application's members (a documented name whose
  // dispatch id differs from Sorvane's number); a host that resolves no names tells nothing.
  virtual void setMemberNotes(std::function<void(const std::string&)> notes) { static_cast<void>(notes); }
};

}  // namespace solidedge
