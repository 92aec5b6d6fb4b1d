#pragma once

#include <cstddef>
#include <vector>

#include "solidedge/automation/Args.h"
#include "solidedge/automation/Failure.h"
#include "solidedge/automation/Member.h"
#include "solidedge/automation/Variant.h"

namespace solidedge {

class CallBatch;

// One automation object, IDispatch-like. Every member that fails throws Failure.
class Object {
 public:
  virtual ~Object() = default;

  virtual Variant get(const Member& member, Args& args) = 0;  // property get, with index arguments
  virtual void put(const Member& member, const Variant& value, Args& args) = 0;
  virtual Variant call(const Member& member, Args& args) = 0;  // by-reference results written into args
  virtual std::vector<Variant> items() = 0;                    // For Each

  // Makes the read at `place` of `batch`, whose target is this object, and with it whatever other reads of
  // the batch this object's host sends together (see CallBatch.h). By default only that read, as one call.
  virtual void fetch(CallBatch& batch, std::size_t place);
};

}  // namespace solidedge
