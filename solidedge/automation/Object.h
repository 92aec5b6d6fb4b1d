#pragma once

#include <cstddef>
#include <optional>
#include <string>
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

  // The dispatch identifier the application gives `name` on this object (GetIDsOfNames), none where it
  // does not know the name. Nothing is invoked. By default the object cannot tell: Failure memberNotFound.
  virtual std::optional<DispId> dispatchIdOf(const std::string& name);

  // Makes the read at `place` of `batch` (its element `index` for a read over each element, else 0), whose
  // target is this object, and with it whatever other reads of the batch this object's host sends together
  // (see CallBatch.h). By default only that read, as one call.
  virtual void fetch(CallBatch& batch, std::size_t place, std::size_t index);
};

}  // namespace solidedge
