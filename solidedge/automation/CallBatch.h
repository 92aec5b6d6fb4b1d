#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "solidedge/automation/Failure.h"
#include "solidedge/automation/Member.h"
#include "solidedge/automation/Variant.h"

namespace solidedge {

// Reads that do not need each other's values, gathered so that a host able to send them together needs
// one exchange for all of them. A read is a property get (with index arguments) or an item list (For
// Each) of a target: an object, or the object that an earlier read of the same batch gives.
//
// - Adding a read makes no call; it gives the read's place, by which its outcome is asked for.
// - value(read) gives the read's value or throws its Failure. Each read keeps its own outcome: asking
//   again gives the same value or throws the same failure, without a call.
// - A read whose target read failed fails with that failure; one whose target read gave no object fails
//   as a call through that value does (91 for empty or Nothing, 424 for any other kind).
// - How reads travel is the host's choice, made by the target object (Object::fetch). By default each read
//   is made when its value is first asked for, in the order asked, its target read first: the calls are
//   exactly those of direct code that asks in the same order. A host that sends reads together makes, at
//   the first ask, every read of the batch not made yet whose chain starts at one of its objects; reads of
//   the batch that are never asked for may then have been made, which a read may be (it changes nothing).
// - answered(read) and known(read) say whether the outcome (or the value) is there without a call, so that
//   a caller can add further reads while they can still travel with the ones it asks for next.
class CallBatch {
 public:
  struct Read {
    std::size_t place = 0;
  };
  enum class Kind { Get, Items };
  // A read as a host makes it; exactly one of `object` and `targetRead` gives the target.
  struct Entry {
    Kind kind = Kind::Get;
    Variant object;
    std::optional<std::size_t> targetRead;
    Member member = DispId{0};
    std::vector<Variant> args;
    std::optional<Variant> value;
    std::optional<Failure> failure;
  };

  Read get(const Variant& object, const Member& member, std::vector<Variant> args = {});
  Read get(Read target, const Member& member, std::vector<Variant> args = {});
  Read items(const Variant& object);
  Read items(Read target);

  const Variant& value(Read read);
  // The value of an item list.
  const std::vector<Variant>& list(Read read) { return value(read).asList(); }
  bool answered(Read read) const { return answered(read.place); }
  // The value when the read has succeeded already, without a call; else null.
  const Variant* known(Read read) const;

  // For hosts. Places run from 0 to size() - 1 in the order the reads were added.
  std::size_t size() const { return m_entries.size(); }
  const Entry& entry(std::size_t place) const { return m_entries.at(place); }
  bool answered(std::size_t place) const;
  void answer(std::size_t place, Variant value);
  void fail(std::size_t place, Failure failure);
  // Makes the read at `place` as one call on `target`, its target object: the default way.
  void perform(std::size_t place, Object& target);

 private:
  Read add(Entry entry);
  Object& targetOf(const Entry& entry);

  std::vector<Entry> m_entries;
};

}  // namespace solidedge
