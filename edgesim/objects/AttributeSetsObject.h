#pragma once

#include <memory>

#include "edgesim/model/Document.h"
#include "edgesim/objects/CollectionObject.h"

namespace edgesim {

// The attribute sets of a drawing object; names are unique.
class AttributeSetsObject : public CollectionObject<AttributeSet> {
 public:
  AttributeSetsObject(std::shared_ptr<Session> session, Lineage lineage,
                      std::shared_ptr<DrawingObject> object);

 private:
  static const MemberTable& classMembers();

  std::shared_ptr<DrawingObject> m_object;
};

}  // namespace edgesim
