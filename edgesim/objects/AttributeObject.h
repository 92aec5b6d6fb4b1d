#pragma once

#include <memory>

#include "edgesim/model/Document.h"
#include "edgesim/objects/SimObject.h"

namespace edgesim {

// One attribute: a name and a text value.
class AttributeObject : public SimObject {
 public:
  AttributeObject(std::shared_ptr<Session> session, Lineage lineage, std::shared_ptr<Attribute> attribute);

 private:
  static const MemberTable& classMembers();

  std::shared_ptr<Attribute> m_attribute;
};

}  // namespace edgesim
