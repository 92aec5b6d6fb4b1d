#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "solidedge/automation/Args.h"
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
// - A read over each element (each) is a property get made on every element of an earlier read's list: an
//   item list, or another read over each element whose values are objects. It can be added before that
//   list is known, so that it travels with it. Each element is a read of its own, asked for by its index
//   (value(read, index)): by default only the element asked for is made, when first asked, as direct code
//   that loops over the list makes it; its target is that element of the list (whose read comes first). An
//   element fails as a read whose target read failed when the list read failed or its element did.
// - A call (a method with positional and named arguments, by value only) can head a chain, so that the
//   reads of what it gives travel with it. It is made exactly once, like a read: by default when it or a
//   read that targets it is first asked for; by a host that sends reads together, ahead of those reads.
//   Unlike a read it changes something, so add it only where it is to be made whatever the values of the
//   batch's other reads turn out to be.
// - A read can be marked as wanted only as the target of later reads of the batch (targetOnly), before it
//   is made, so that a host that sends reads together need not hand out what it gives (one that makes
//   reads one by one keeps it for them, as for any read). Its reads are added before it is made (adding
//   one after throws std::invalid_argument). value() of such a read makes it as for any read and throws
//   its failure, but gives an empty value (also for each element of a read over each element); known()
//   gives null. A marked items read still gives its element count (elementCount), and the reads over each
//   element of it go over as many elements.
class CallBatch {
 public:
  struct Read {
    std::size_t place = 0;
  };
  enum class Kind { Get, Items, Each, Call };
  struct Outcome {
    std::optional<Variant> value;
    std::optional<Failure> failure;
  };
  // A read as a host makes it; exactly one of `object` and `targetRead` gives the target (a read over each
  // element has `targetRead`, the read of its list).
  struct Entry {
    Kind kind = Kind::Get;
    Variant object;
    std::optional<std::size_t> targetRead;
    Member member = DispId{0};
    std::vector<Variant> args;
    std::vector<NamedArg> named;  // a call's
    bool targetOnly = false;
    std::optional<Variant> value;
    std::optional<Failure> failure;
    // A read over each element: one outcome per element once the list is known (a failure above is then
    // the failure of every element).
    std::optional<std::vector<Outcome>> elements;
  };

  Read get(const Variant& object, const Member& member, std::vector<Variant> args = {});
  Read get(Read target, const Member& member, std::vector<Variant> args = {});
  Read items(const Variant& object);
  Read items(Read target);
  // `member` of each element of the list that `list` gives (an items read or a read over each element).
  Read each(Read list, const Member& member, std::vector<Variant> args = {});
  Read call(const Variant& object, const Member& member, std::vector<Variant> args,
            std::vector<NamedArg> named = {});
  Read call(Read target, const Member& member, std::vector<Variant> args, std::vector<NamedArg> named = {});

  // Marks `read` as wanted only as the target of later reads of the batch; gives it back.
  Read targetOnly(Read read);

  const Variant& value(Read read);
  // Element `index` of a read over each element; throws std::out_of_range beyond its list.
  const Variant& value(Read read, std::size_t index);
  // How many elements an items read or a read over each element has: the size of its list, which is made
  // for it (its failure is thrown).
  std::size_t elementCount(Read read);
  // The value of an item list (not one marked targetOnly).
  const std::vector<Variant>& list(Read read) { return value(read).asList(); }
  bool answered(Read read) const { return answered(read.place); }
  // The value when the read has succeeded already, without a call; else null.
  const Variant* known(Read read) const;

  // For hosts. Places run from 0 to size() - 1 in the order the reads were added. A read over each element
  // is answered when every element is.
  std::size_t size() const { return m_entries.size(); }
  const Entry& entry(std::size_t place) const { return m_entries.at(place); }
  bool answered(std::size_t place) const;
  bool answered(std::size_t place, std::size_t index) const;
  // A host that did not hand out what a targetOnly read gave answers it with an empty value (an items read
  // with a list of as many empty values as it has elements, a read over each element with an empty value
  // for each element that succeeded), together with its later reads.
  void answer(std::size_t place, Variant value);
  void fail(std::size_t place, Failure failure);
  // Gives a read over each element the outcome of every element.
  void answerEach(std::size_t place, std::vector<Outcome> elements);
  // Makes the read at `place` (element `index` of a read over each element) as one call on `target`, its
  // target object: the default way.
  void perform(std::size_t place, std::size_t index, Object& target);

 private:
  Read add(Entry entry);
  // The read's value, made when not there yet (its failure is thrown), also for a targetOnly read.
  const Variant& made(std::size_t place);
  const Variant& made(std::size_t place, std::size_t index);
  Entry& eachEntry(Read read);
  // Sizes the elements of a read over each element from its list, unless they are there or it failed.
  void takeList(std::size_t place);
  std::size_t listSize(const Entry& entry);
  // The target of element `index`: that element of the list.
  const Variant& elementOf(const Entry& entry, std::size_t index);

  std::vector<Entry> m_entries;
  Variant m_noValue;  // what a targetOnly read gives
};

}  // namespace solidedge
