#include "solidedge/automation/CallBatch.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "solidedge/automation/Args.h"
#include "solidedge/automation/Object.h"

namespace solidedge {
namespace {

CallBatch::Entry newEntry(CallBatch::Kind kind, Variant object, std::optional<std::size_t> targetRead,
                          Member member, std::vector<Variant> args = {}, std::vector<NamedArg> named = {}) {
  CallBatch::Entry entry;
  entry.kind = kind;
  entry.object = std::move(object);
  entry.targetRead = targetRead;
  entry.member = std::move(member);
  entry.args = std::move(args);
  entry.named = std::move(named);
  return entry;
}

bool isMade(const CallBatch::Entry& entry) {
  return entry.value || entry.failure ||
         (entry.elements &&
          std::any_of(entry.elements->begin(), entry.elements->end(),
                      [](const CallBatch::Outcome& outcome) { return outcome.value || outcome.failure; }));
}

}  // namespace

std::optional<DispId> Object::dispatchIdOf(const std::string& name) {
  throw Failure(codes::memberNotFound, "This object cannot tell the dispatch identifier of " + name);
}

void Object::fetch(CallBatch& batch, std::size_t place, std::size_t index) {
  // The default makes just the read asked for. An override must leave an outcome for that read, or
  // the asking method records a failure for it.
  batch.perform(place, index, *this);
}

CallBatch::Read CallBatch::get(const Variant& object, const Member& member, std::vector<Variant> args) {
  return add(newEntry(Kind::Get, object, std::nullopt, member, std::move(args)));
}

CallBatch::Read CallBatch::get(Read target, const Member& member, std::vector<Variant> args) {
  return add(newEntry(Kind::Get, Variant(), target.place, member, std::move(args)));
}

CallBatch::Read CallBatch::items(const Variant& object) {
  // An item list has no member to call; perform ignores this number for it.
  return add(newEntry(Kind::Items, object, std::nullopt, DispId{0}));
}

CallBatch::Read CallBatch::items(Read target) {
  return add(newEntry(Kind::Items, Variant(), target.place, DispId{0}));
}

CallBatch::Read CallBatch::each(Read list, const Member& member, std::vector<Variant> args) {
  // A place beyond the batch is let through here, because add reports it with its own exception.
  const bool overList = list.place < m_entries.size() && (m_entries[list.place].kind == Kind::Items ||
                                                          m_entries[list.place].kind == Kind::Each);
  if (list.place < m_entries.size() && !overList)
    throw std::invalid_argument("A read over each element needs a list: an item list or such a read");
  return add(newEntry(Kind::Each, Variant(), list.place, member, std::move(args)));
}

CallBatch::Read CallBatch::call(const Variant& object, const Member& member, std::vector<Variant> args,
                                std::vector<NamedArg> named) {
  return add(newEntry(Kind::Call, object, std::nullopt, member, std::move(args), std::move(named)));
}

CallBatch::Read CallBatch::call(Read target, const Member& member, std::vector<Variant> args,
                                std::vector<NamedArg> named) {
  return add(newEntry(Kind::Call, Variant(), target.place, member, std::move(args), std::move(named)));
}

CallBatch::Read CallBatch::targetOnly(Read read) {
  Entry& entry = m_entries.at(read.place);
  if (isMade(entry)) throw std::invalid_argument("A read is marked as only a target before it is made");
  entry.targetOnly = true;
  return read;
}

CallBatch::Read CallBatch::add(Entry entry) {
  if (entry.targetRead && *entry.targetRead >= m_entries.size())
    throw std::out_of_range("A read can only target an earlier read of its batch");
  if (entry.targetRead && m_entries[*entry.targetRead].targetOnly && isMade(m_entries[*entry.targetRead]))
    throw std::invalid_argument("A read that is only a target takes no further reads once it is made");
  if (entry.targetRead && entry.kind != Kind::Each && m_entries[*entry.targetRead].kind == Kind::Each)
    throw std::invalid_argument("Only a read over each element can target a read over each element");
  m_entries.push_back(std::move(entry));
  return Read{m_entries.size() - 1};
}

const Variant& CallBatch::value(Read read) {
  const Variant& value = made(read.place);
  return m_entries[read.place].targetOnly ? m_noValue : value;
}

const Variant& CallBatch::value(Read read, std::size_t index) {
  const Variant& value = made(read.place, index);
  return m_entries[read.place].targetOnly ? m_noValue : value;
}

const Variant& CallBatch::made(std::size_t place) {
  Entry& entry = m_entries.at(place);
  if (entry.kind == Kind::Each) throw std::invalid_argument("A read over each element is asked by index");
  if (!answered(place)) {
    // Making the target read may have answered this one too (a host that sends reads together), when what
    // the target gave may not be here (a targetOnly read).
    try {
      const Variant& target = entry.targetRead ? made(*entry.targetRead) : entry.object;
      if (!answered(place)) target.target().fetch(*this, place, 0);
    } catch (const Failure& failure) {
      if (!answered(place)) entry.failure = failure;
    }
    if (!answered(place)) entry.failure = Failure(codes::fail, "The application did not make the read");
  }
  if (entry.failure) throw *entry.failure;
  return *entry.value;
}

const Variant& CallBatch::made(std::size_t place, std::size_t index) {
  Entry& entry = eachEntry(Read{place});
  takeList(place);
  if (entry.failure) throw *entry.failure;
  if (index >= entry.elements->size()) throw std::out_of_range("No such element of the list");
  if (!answered(place, index)) {
    std::optional<Failure> failure;
    try {
      const Variant& target = elementOf(entry, index);
      if (!answered(place, index)) target.target().fetch(*this, place, index);
    } catch (const Failure& thrown) {
      if (!answered(place, index)) failure = thrown;
    }
    // The host may have answered the whole read (and may fail it) meanwhile.
    if (entry.failure) throw *entry.failure;
    Outcome& outcome = entry.elements->at(index);
    if (failure) {
      outcome = Outcome{std::nullopt, failure};
    } else if (!outcome.value && !outcome.failure) {
      outcome.failure = Failure(codes::fail, "The application did not make the read");
    }
  }
  const Outcome& outcome = entry.elements->at(index);
  if (outcome.failure) throw *outcome.failure;
  return *outcome.value;
}

std::size_t CallBatch::elementCount(Read read) {
  if (m_entries.at(read.place).kind == Kind::Items) return made(read.place).asList().size();
  Entry& entry = eachEntry(read);
  takeList(read.place);
  if (entry.failure) throw *entry.failure;
  return entry.elements->size();
}

CallBatch::Entry& CallBatch::eachEntry(Read read) {
  Entry& entry = m_entries.at(read.place);
  if (entry.kind != Kind::Each) throw std::invalid_argument("Only a read over each element has elements");
  return entry;
}

void CallBatch::takeList(std::size_t place) {
  Entry& entry = m_entries.at(place);
  if (entry.elements || entry.failure) return;
  try {
    const std::size_t size = listSize(entry);
    // Checked again because asking for the list may have led a host to answer this read as well;
    // its outcomes must not be overwritten with blank ones.
    if (!entry.elements && !entry.failure) entry.elements.emplace(size);
  } catch (const Failure& failure) {
    if (!entry.elements && !entry.failure) entry.failure = failure;
  }
}

std::size_t CallBatch::listSize(const Entry& entry) {
  return elementCount(Read{*entry.targetRead});
}

const Variant& CallBatch::elementOf(const Entry& entry, std::size_t index) {
  const Entry& list = m_entries.at(*entry.targetRead);
  if (list.kind == Kind::Each) return made(*entry.targetRead, index);
  return made(*entry.targetRead).asList().at(index);
}

bool CallBatch::answered(std::size_t place) const {
  const Entry& entry = m_entries.at(place);
  if (entry.failure) return true;
  if (entry.kind != Kind::Each) return entry.value.has_value();
  // With an empty list this is true at once, as there is no element left to make.
  return entry.elements &&
         std::all_of(entry.elements->begin(), entry.elements->end(),
                     [](const Outcome& outcome) { return outcome.value || outcome.failure; });
}

bool CallBatch::answered(std::size_t place, std::size_t index) const {
  const Entry& entry = m_entries.at(place);
  if (entry.failure) return true;
  if (!entry.elements || index >= entry.elements->size()) return false;
  const Outcome& outcome = (*entry.elements)[index];
  return outcome.value || outcome.failure;
}

const Variant* CallBatch::known(Read read) const {
  const Entry& entry = m_entries.at(read.place);
  return entry.value && !entry.targetOnly ? &*entry.value : nullptr;
}

void CallBatch::answer(std::size_t place, Variant value) {
  Entry& entry = m_entries.at(place);
  // Clearing the other outcome keeps value and failure from both being set.
  entry.failure.reset();
  entry.value = std::move(value);
}

void CallBatch::fail(std::size_t place, Failure failure) {
  Entry& entry = m_entries.at(place);
  entry.value.reset();
  // Dropping the elements makes this one failure apply to each of them, including those answered
  // before.
  entry.elements.reset();
  entry.failure = std::move(failure);
}

void CallBatch::answerEach(std::size_t place, std::vector<Outcome> elements) {
  Entry& entry = m_entries.at(place);
  entry.failure.reset();
  entry.elements = std::move(elements);
}

void CallBatch::perform(std::size_t place, std::size_t index, Object& target) {
  Entry& entry = m_entries.at(place);
  if (entry.kind == Kind::Each) {
    // The elements must have been sized already, as value does through takeList; otherwise this
    // throws rather than making the call.
    Outcome& outcome = entry.elements.value().at(index);
    try {
      // The call works on a copy of the arguments, so the entry's own stay unchanged for the other
      // elements.
      Args args(entry.args);
      outcome = Outcome{target.get(entry.member, args), std::nullopt};
    } catch (const Failure& failure) {
      // A failing element affects only its own outcome; its neighbours can still be read.
      outcome = Outcome{std::nullopt, failure};
    }
    return;
  }
  try {
    if (entry.kind == Kind::Items) {
      answer(place, Variant(target.items()));
    } else if (entry.kind == Kind::Call) {
      Args args(entry.args);
      args.named() = entry.named;
      answer(place, target.call(entry.member, args));
    } else {
      Args args(entry.args);
      answer(place, target.get(entry.member, args));
    }
  } catch (const Failure& failure) {
    // A Failure is stored, not thrown, so a host can perform several reads in a row and each asker
    // meets its own failure later.
    fail(place, failure);
  }
}

}  // namespace solidedge
