#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edgesim/Session.h"
#include "edgesim/model/Node.h"
#include "edgesim/objects/MemberTable.h"
#include "solidedge/automation/Automation.h"

namespace edgesim {

// Base of EdgeSim's automation objects. Every call is checked (application running, the object still
// part of its document), may meet an injected fault, is served from the member table and is journaled.
// No exception other than Failure leaves it.
class SimObject : public solidedge::Object {
 public:
  // The model elements an object belongs to, outermost first; it fails once any of them is detached.
  using Lineage = std::vector<std::shared_ptr<const Node>>;

  SimObject(const SimObject&) = delete;
  SimObject& operator=(const SimObject&) = delete;

  solidedge::Variant get(const solidedge::Member& member, solidedge::Args& args) override;
  void put(const solidedge::Member& member, const solidedge::Variant& value, solidedge::Args& args) override;
  solidedge::Variant call(const solidedge::Member& member, solidedge::Args& args) override;
  std::vector<solidedge::Variant> items() override;

  // What an out-of-process adapter needs to name the members (the calls still go through the above).
  const std::string& kind() const { return m_kind; }
  const MemberTable& memberTable() const { return *m_members; }
  // The dispatch id the object serves a member name under (GetIDsOfNames); none for a name it lacks.
  std::optional<solidedge::DispId> idOfName(const std::string& name) const;
  std::optional<solidedge::DispId> dispatchIdOf(const std::string& name) override { return idOfName(name); }
  DispatchIds dispatchIds() const { return m_session->options().dispatchIds; }

 protected:
  // `members` is the table of the object's class; it outlives the object.
  SimObject(std::string kind, std::shared_ptr<Session> session, Lineage lineage, const MemberTable& members);

  Session& session() { return *m_session; }
  const std::shared_ptr<Session>& sharedSession() const { return m_session; }
  const Lineage& lineage() const { return m_lineage; }
  Lineage lineageWith(std::shared_ptr<const Node> node) const;

  // For Each over a collection; objects that are no collection keep this refusal.
  virtual std::vector<solidedge::Variant> enumerate();

 private:
  enum class Operation { Get, Put, Call };

  solidedge::Variant serve(Operation operation, const solidedge::Member& member, solidedge::Args& args,
                           const solidedge::Variant* value);
  // As serve, for a session whose journal is not kept: nothing is described or recorded.
  solidedge::Variant serveUnjournaled(Operation operation, const solidedge::Member& member,
                                      solidedge::Args& args, const solidedge::Variant* value);
  solidedge::Variant invoke(Operation operation, const solidedge::Member& member, solidedge::Args& args,
                            const solidedge::Variant* value);
  void requireLive() const;
  void record(std::string_view operation, const std::string& member, const std::string& arguments,
              const std::string& outcome);

  std::string m_kind;
  std::shared_ptr<Session> m_session;
  Lineage m_lineage;
  const MemberTable* m_members;
};

// A new automation object of type T, as a value to hand out.
template <class T, class... A>
solidedge::Variant makeObject(A&&... args) {
  return solidedge::Variant(solidedge::ObjectRef(std::make_shared<T>(std::forward<A>(args)...)));
}

}  // namespace edgesim
