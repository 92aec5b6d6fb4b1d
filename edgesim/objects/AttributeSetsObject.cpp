/*
 * Shows the attribute sets of one drawing object as a collection that callers can extend and
 * shrink. Add appends an empty set to the object's list and returns it wrapped, ready to be filled
 * through its own Add. The collection shares ownership of the drawing object, so the list that
 * Remove works on stays alive as long as the collection does.
 */
#include "edgesim/objects/AttributeSetsObject.h"

#include "edgesim/objects/AttributeSetObject.h"

namespace edgesim {

using solidedge::Args;
using solidedge::Failure;
namespace codes = solidedge::codes;

AttributeSetsObject::AttributeSetsObject(std::shared_ptr<Session> session, Lineage lineage,
                                         std::shared_ptr<DrawingObject> object)
    : CollectionObject(
          "AttributeSets", std::move(session), std::move(lineage), classMembers(),
          [object] { return object->attributeSets; }, wrapAs<AttributeSetObject>()),
      m_object(std::move(object)) {}

const MemberTable& AttributeSetsObject::classMembers() {
  using Self = AttributeSetsObject;
  static const MemberTable table = memberTableOf<Self>([](MembersOf<Self>& members) {
    addCount(members, {});
    addItem(members);
    members.add({}, {"Add"}, [](Self& self, Args& args) {
      Arguments arguments(args, {"Name"}, 1);
      std::string name = arguments.text(0);
      if (name.empty()) throw Failure(codes::invalidArg, "An attribute set needs a name");
      // The comparison is exact, so names that differ in case count as different sets. A duplicate
      // fails here instead of returning the existing set.
      if (self.find(name))
        throw Failure(codes::fail, "The object has an attribute set \"" + name + "\" already");
      auto added = std::make_shared<AttributeSet>();
      added->name = name;
      self.m_object->attributeSets.push_back(added);
      return self.wrap(added);
    });
    addRemove(
        members, [](Self & self) -> auto& { return self.m_object->attributeSets; }, "attribute set");
  });
  return table;
}

}  // namespace edgesim
