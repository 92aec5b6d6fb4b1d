/*
 * Shows the attributes of one set as a collection and lets callers add and remove them. Reads take
 * a fresh copy of the model's list through the elements function, while Add and Remove change the
 * list itself through m_set, so a change shows up in the next Count or Item.
 */
#include "edgesim/objects/AttributeSetObject.h"

#include "edgesim/objects/AttributeObject.h"

namespace edgesim {

using solidedge::Args;
using solidedge::Failure;
using solidedge::Variant;
namespace codes = solidedge::codes;

// The lambda copies set before m_set takes it over: the base class is initialized first, so the
// pointer is still filled there.
AttributeSetObject::AttributeSetObject(std::shared_ptr<Session> session, Lineage lineage,
                                       std::shared_ptr<AttributeSet> set)
    : CollectionObject(
          "AttributeSet", std::move(session), std::move(lineage), classMembers(),
          [set] { return set->attributes; }, wrapAs<AttributeObject>()),
      m_set(std::move(set)) {}

const MemberTable& AttributeSetObject::classMembers() {
  using Self = AttributeSetObject;
  static const MemberTable table = memberTableOf<Self>([](MembersOf<Self>& members) {
    members.add({}, {"SetName"}, reader([](Self& self) { return self.m_set->name; }));
    addCount(members, {});
    addItem(members);
    members.add({}, {"Add"}, [](Self& self, Args& args) {
      Arguments arguments(args, {"Name", "Type"}, 2);
      std::string name = arguments.text(0);
      std::int32_t type = arguments.integer(1);
      if (name.empty()) throw Failure(codes::invalidArg, "An attribute needs a name");
      if (type != solidedge::ids::attributeType::Text)
        throw Failure(codes::invalidArg, "Unknown attribute type " + std::to_string(type));
      // Item and Remove stop at the first match, so a second attribute of the same name could not
      // be reached by name. The checks come before the element is made, and a refused Add leaves
      // the set unchanged.
      if (self.find(name)) throw Failure(codes::fail, "The set has an attribute \"" + name + "\" already");
      auto added = std::make_shared<Attribute>();
      added->name = name;
      added->type = type;
      self.m_set->attributes.push_back(added);
      return self.wrap(added);
    });
    // The explicit auto& makes the lambda return the model's own list; with a plain auto, Remove
    // would erase from a copy.
    addRemove(
        members, [](Self & self) -> auto& { return self.m_set->attributes; }, "attribute");
  });
  return table;
}

}  // namespace edgesim
