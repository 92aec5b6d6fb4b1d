#pragma once

#include <memory>

#include "edgesim/model/Document.h"
#include "edgesim/objects/SimObject.h"

namespace edgesim {

// The value as a property stores it: text, number or truth value, or empty (a saved file can hold
// each of them). Objects and lists fail with a type mismatch, non-finite doubles as invalid.
solidedge::Variant storablePropertyValue(const solidedge::Variant& value);

// One document property.
class PropertyObject : public SimObject {
 public:
  PropertyObject(std::shared_ptr<Session> session, Lineage lineage, std::shared_ptr<Property> property);

 private:
  static const MemberTable& classMembers();

  std::shared_ptr<Property> m_property;
};

}  // namespace edgesim
