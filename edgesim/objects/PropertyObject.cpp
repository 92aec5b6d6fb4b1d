#include "edgesim/objects/PropertyObject.h"

#include <cmath>

#include "edgesim/objects/Arguments.h"
#include "solidedge/automation/ObjectModelIds.h"

namespace edgesim {

using solidedge::Variant;
namespace ids = solidedge::ids;

Variant storablePropertyValue(const Variant& value) {
  if (value.isObject() || value.kind() == Variant::Kind::List)
    throw solidedge::Failure(solidedge::codes::typeMismatch, "Type mismatch");
  // Only doubles need this test: NaN and both infinities fail, while 1.5 and values of other kinds
  // pass.
  if (value.kind() == Variant::Kind::Double && !std::isfinite(value.asDouble()))
    throw solidedge::Failure(solidedge::codes::invalidArg, "A property value must be a finite number");
  return value;
}

PropertyObject::PropertyObject(std::shared_ptr<Session> session, Lineage lineage,
                               std::shared_ptr<Property> property)
    : SimObject("Property", std::move(session), std::move(lineage), classMembers()),
      m_property(std::move(property)) {}

const MemberTable& PropertyObject::classMembers() {
  using Self = PropertyObject;
  static const MemberTable table = memberTableOf<Self>([](MembersOf<Self>& members) {
    members.add({}, {"Name"}, reader([](Self& self) { return self.m_property->name; }));
    // Two identifiers lead to the same entry, so a caller who names no member reaches the value as
    // well.
    members.add({ids::property::Value, ids::DefaultMember}, {"Value"},
                reader([](Self& self) { return self.m_property->value; }),
                writer([](Self& self, const Variant& value) {
                  // The check throws before the assignment, so a rejected value leaves the old one
                  // in place.
                  self.m_property->value = storablePropertyValue(value);
                }));
  });
  return table;
}

}  // namespace edgesim
