/*
 * Exposes one attribute to automation callers, reading from and writing straight to the shared
 * model element. The member table is built on first use and shared by the instances, so its
 * lambdas capture nothing and reach the attribute through self.
 */
#include "edgesim/objects/AttributeObject.h"

#include "edgesim/objects/Arguments.h"

namespace edgesim {

using solidedge::Variant;

AttributeObject::AttributeObject(std::shared_ptr<Session> session, Lineage lineage,
                                 std::shared_ptr<Attribute> attribute)
    : SimObject("Attribute", std::move(session), std::move(lineage), classMembers()),
      m_attribute(std::move(attribute)) {}

const MemberTable& AttributeObject::classMembers() {
  using Self = AttributeObject;
  static const MemberTable table = memberTableOf<Self>([](MembersOf<Self>& members) {
    members.add({}, {"Name"}, reader([](Self& self) { return self.m_attribute->name; }));
    members.add({}, {"Type"}, reader([](Self& self) { return self.m_attribute->type; }));
    members.add({}, {"Value"}, reader([](Self& self) { return self.m_attribute->value; }),
                writer([](Self& self, const Variant& value) {
                  // An object is refused before the conversion, so a failed write leaves the old
                  // value in place. Other values are stored as asText() gives them.
                  if (value.isObject())
                    throw solidedge::Failure(solidedge::codes::typeMismatch, "Type mismatch");
                  self.m_attribute->value = value.asText();
                }));
  });
  return table;
}

}  // namespace edgesim
