#pragma once

#include <memory>

#include "edgesim/model/Document.h"
#include "edgesim/objects/CollectionObject.h"

namespace edgesim {

// One attribute set and its attributes; names are unique.
class AttributeSetObject : public CollectionObject<Attribute> {
 public:
  AttributeSetObject(std::shared_ptr<Session> session, Lineage lineage, std::shared_ptr<AttributeSet> set);

 private:
  static const MemberTable& classMembers();

  std::shared_ptr<AttributeSet> m_set;
};

}  // namespace edgesim
