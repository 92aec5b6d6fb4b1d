#pragma once

#include <vector>

#include "solidedge/automation/Args.h"
#include "solidedge/automation/Failure.h"
#include "solidedge/automation/Member.h"
#include "solidedge/automation/Variant.h"

namespace solidedge {

// One automation object, IDispatch-like. Every member that fails throws Failure.
class Object {
 public:
  virtual ~Object() = default;

  virtual Variant get(const Member& member, Args& args) = 0;  // property get, with index arguments
  virtual void put(const Member& member, const Variant& value, Args& args) = 0;
  virtual Variant call(const Member& member, Args& args) = 0;  // by-reference results written into args
  virtual std::vector<Variant> items() = 0;                    // For Each
};

}  // namespace solidedge
