#include "solidedge/automation/CallBatch.h"

#include <stdexcept>
#include <utility>

#include "solidedge/automation/Args.h"
#include "solidedge/automation/Object.h"

namespace solidedge {

void Object::fetch(CallBatch& batch, std::size_t place) {
  batch.perform(place, *this);
}

CallBatch::Read CallBatch::get(const Variant& object, const Member& member, std::vector<Variant> args) {
  return add(Entry{Kind::Get, object, std::nullopt, member, std::move(args), std::nullopt, std::nullopt});
}

CallBatch::Read CallBatch::get(Read target, const Member& member, std::vector<Variant> args) {
  return add(Entry{Kind::Get, Variant(), target.place, member, std::move(args), std::nullopt, std::nullopt});
}

CallBatch::Read CallBatch::items(const Variant& object) {
  return add(Entry{Kind::Items, object, std::nullopt, DispId{0}, {}, std::nullopt, std::nullopt});
}

CallBatch::Read CallBatch::items(Read target) {
  return add(Entry{Kind::Items, Variant(), target.place, DispId{0}, {}, std::nullopt, std::nullopt});
}

CallBatch::Read CallBatch::add(Entry entry) {
  if (entry.targetRead && *entry.targetRead >= m_entries.size())
    throw std::out_of_range("A read can only target an earlier read of its batch");
  m_entries.push_back(std::move(entry));
  return Read{m_entries.size() - 1};
}

const Variant& CallBatch::value(Read read) {
  Entry& entry = m_entries.at(read.place);
  if (!answered(read.place)) {
    try {
      targetOf(entry).fetch(*this, read.place);
    } catch (const Failure& failure) {
      entry.failure = failure;
    }
    if (!answered(read.place)) entry.failure = Failure(codes::fail, "The application did not make the read");
  }
  if (entry.failure) throw *entry.failure;
  return *entry.value;
}

Object& CallBatch::targetOf(const Entry& entry) {
  if (!entry.targetRead) return entry.object.target();
  return value(Read{*entry.targetRead}).target();
}

bool CallBatch::answered(std::size_t place) const {
  const Entry& entry = m_entries.at(place);
  return entry.value.has_value() || entry.failure.has_value();
}

const Variant* CallBatch::known(Read read) const {
  const Entry& entry = m_entries.at(read.place);
  return entry.value ? &*entry.value : nullptr;
}

void CallBatch::answer(std::size_t place, Variant value) {
  Entry& entry = m_entries.at(place);
  entry.failure.reset();
  entry.value = std::move(value);
}

void CallBatch::fail(std::size_t place, Failure failure) {
  Entry& entry = m_entries.at(place);
  entry.value.reset();
  entry.failure = std::move(failure);
}

void CallBatch::perform(std::size_t place, Object& target) {
  Entry& entry = m_entries.at(place);
  try {
    if (entry.kind == Kind::Items) {
      answer(place, Variant(target.items()));
    } else {
      Args args(entry.args);
      answer(place, target.get(entry.member, args));
    }
  } catch (const Failure& failure) {
    fail(place, failure);
  }
}

}  // namespace solidedge
