#include "edgesim/objects/SimObject.h"

#include <exception>

namespace edgesim {

using solidedge::Failure;
using solidedge::Variant;
namespace codes = solidedge::codes;

namespace {

// Lists positional arguments, then named ones, then the value of a put. With a, b and c as the
// debug strings, one of each gives "a, Name:=b, = c".
std::string describe(const solidedge::Args& args, const Variant* value) {
  std::string text;
  auto append = [&](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
  for (const Variant& argument : args.positional())
    append(argument.debugString());
  for (const solidedge::NamedArg& argument : args.named())
    append(argument.name + ":=" + argument.value.debugString());
  if (value) append("= " + value->debugString());
  return text;
}

const char* operationName(int operation) {
  // Indexed by the numeric value of Operation, so the order here must match that enumeration.
  static constexpr const char* names[] = {"get", "put", "call"};
  return names[operation];
}

}  // namespace

// Keeps only a pointer to the table, which must outlive the object; the function-local statics of
// the classes do.
SimObject::SimObject(std::string kind, std::shared_ptr<Session> session, Lineage lineage,
                     const MemberTable& members)
    : m_kind(std::move(kind)),
      m_session(std::move(session)),
      m_lineage(std::move(lineage)),
      m_members(&members) {}

// Extends a copy, so the lineage of this object stays as it is.
SimObject::Lineage SimObject::lineageWith(std::shared_ptr<const Node> node) const {
  Lineage lineage = m_lineage;
  lineage.push_back(std::move(node));
  return lineage;
}

Variant SimObject::get(const solidedge::Member& member, solidedge::Args& args) {
  return serve(Operation::Get, member, args, nullptr);
}

void SimObject::put(const solidedge::Member& member, const Variant& value, solidedge::Args& args) {
  serve(Operation::Put, member, args, &value);
}

Variant SimObject::call(const solidedge::Member& member, solidedge::Args& args) {
  return serve(Operation::Call, member, args, nullptr);
}

std::vector<Variant> SimObject::items() {
  try {
    m_session->runDueCommands();
    m_session->requireRunning();
    requireLive();
    std::vector<Variant> result = enumerate();
    record("items", "", "", "ok");
    return result;
  } catch (const Failure& failure) {
    record("items", "", "", "failed " + std::to_string(failure.code()));
    throw;
  } catch (const std::exception& error) {
    record("items", "", "", "failed " + std::to_string(codes::fail));
    throw Failure(codes::fail, error.what());
  }
}

// The default for objects that are no collection; collections override it.
std::vector<Variant> SimObject::enumerate() {
  throw Failure(codes::memberNotFound, m_kind + " is no collection");
}

Variant SimObject::serve(Operation operation, const solidedge::Member& member, solidedge::Args& args,
                         const Variant* value) {
  if (!m_session->journal().kept()) return serveUnjournaled(operation, member, args, value);
  const char* name = operationName(static_cast<int>(operation));
  // Described before invoke(), which passes args on by non-const reference, so the journal shows
  // them as they came in.
  std::string arguments = describe(args, value);
  try {
    Variant result = invoke(operation, member, args, value);
    record(name, member.toString(), arguments, "ok");
    // Reached only after the outcome is recorded; on failure the catch clauses record it before
    // throwing on.
    return result;
  } catch (const Failure& failure) {
    record(name, member.toString(), arguments, "failed " + std::to_string(failure.code()));
    throw;
  } catch (const std::exception& error) {
    record(name, member.toString(), arguments, "failed " + std::to_string(codes::fail));
    throw Failure(codes::fail, error.what());
  }
}

Variant SimObject::serveUnjournaled(Operation operation, const solidedge::Member& member,
                                    solidedge::Args& args, const Variant* value) {
  try {
    return invoke(operation, member, args, value);
  } catch (const Failure&) {
    // This clause stands before the general one so that a Failure keeps its own code.
    throw;
  } catch (const std::exception& error) {
    throw Failure(codes::fail, error.what());
  }
}

Variant SimObject::invoke(Operation operation, const solidedge::Member& member, solidedge::Args& args,
                          const Variant* value) {
  // What a busy application has finished meanwhile is there for every call.
  m_session->runDueCommands();
  m_session->requireRunning();
  requireLive();
  const MemberTable::Entry* entry = m_members->find(member, m_session->options().dispatchIds);
  m_session->admitCall(m_kind, member, entry);
  if (!entry) throw Failure(codes::memberNotFound, m_kind + " has no member " + member.toString());
  if (operation == Operation::Put) {
    if (!entry->write)
      throw Failure(codes::memberNotFound, m_kind + "." + member.toString() + " cannot be written");
    entry->write(*this, *value, args);
    return {};
  }
  if (!entry->read)
    throw Failure(codes::memberNotFound, m_kind + "." + member.toString() + " cannot be read");
  return entry->read(*this, args);
}

std::optional<solidedge::DispId> SimObject::idOfName(const std::string& name) const {
  const MemberTable::Entry* entry = m_members->find(solidedge::Member(name));
  if (!entry) return std::nullopt;
  return MemberTable::servedId(entry->dispatchId(), m_session->options().dispatchIds);
}

void SimObject::requireLive() const {
  // One detached node is enough to fail: a layer's wrapper stops working when its sheet or
  // document is detached, if they are in its lineage. An empty lineage passes.
  for (const auto& node : m_lineage) {
    if (node->detached) throw Failure(codes::fail, m_kind + ": the object no longer exists");
  }
}

void SimObject::record(std::string_view operation, const std::string& member, const std::string& arguments,
                       const std::string& outcome) {
  m_session->journal().record(JournalEntry{m_kind, std::string(operation), member, arguments, outcome});
}

}  // namespace edgesim
