/*
 * Presents one property set as a collection of PropertyObject items and lets callers add to it or
 * look up by ID. All members work on the shared PropertySet, so an added property is there for the
 * base's listing, which copies the current properties on each call. Values are checked as in a
 * direct put to a property.
 */
#include "edgesim/objects/PropertySetObject.h"

#include <algorithm>

#include "edgesim/objects/PropertyObject.h"

namespace edgesim {

using solidedge::Args;
using solidedge::Failure;
using solidedge::Variant;
namespace codes = solidedge::codes;

// The base is initialised before m_set, so the lineage and the lambda copy the pointer first and
// m_set may then take it by move.
PropertySetObject::PropertySetObject(std::shared_ptr<Session> session,
                                     const std::shared_ptr<Document>& document,
                                     std::shared_ptr<PropertySet> set)
    : CollectionObject(
          "PropertySet", std::move(session), {document, set}, classMembers(),
          [set] { return set->properties; }, wrapAs<PropertyObject>()),
      m_set(std::move(set)) {}

const MemberTable& PropertySetObject::classMembers() {
  using Self = PropertySetObject;
  static const MemberTable table = memberTableOf<Self>([](MembersOf<Self>& members) {
    members.add({}, {"Name"}, reader([](Self& self) { return self.m_set->name; }));
    addCount(members, {});
    addItem(members);
    // Adds a property, or gives an existing one of that name the value.
    members.add({solidedge::ids::propertySet::Add}, {"Add"}, [](Self& self, Args& args) {
      Arguments arguments(args, {"Name", "Value"}, 2);
      std::string name = arguments.text(0);
      // Value and name are both checked before the set is touched, so a failing Add changes
      // nothing.
      Variant value = storablePropertyValue(arguments.value(1));
      if (name.empty()) throw Failure(codes::invalidArg, "A property needs a name");
      if (Element found = self.find(name)) {
        // Updates the shared property in place, so wrappers handed out earlier read the new value
        // too.
        found->value = value;
        return self.wrap(found);
      }
      auto added = std::make_shared<Property>();
      added->name = name;
      added->value = value;
      self.m_set->properties.push_back(added);
      return self.wrap(added);
    });
    // Matches the stored id, not the position: ID 7 gives the first property whose id is 7,
    // wherever it stands in the set.
    members.add({}, {"PropertyByID"}, [](Self& self, Args& args) {
      Arguments arguments(args, {"PropertyID"}, 1);
      std::int32_t id = arguments.integer(0);
      const auto& properties = self.m_set->properties;
      auto found = std::find_if(properties.begin(), properties.end(),
                                [&](const auto& item) { return item->id == id; });
      if (found == properties.end())
        throw Failure(codes::badIndex, "No property with the ID " + std::to_string(id));
      return self.wrap(*found);
    });
    // Commits the set to the document in memory; the file changes only when the document is saved.
    members.add({solidedge::ids::propertySet::Save}, {"Save"}, reader([](Self&) { return Variant(); }));
  });
  return table;
}

}  // namespace edgesim
