#pragma once

#include <memory>

#include "edgesim/model/Document.h"
#include "edgesim/objects/CollectionObject.h"

namespace edgesim {

// One property set; Add sets the value of a property that exists.
class PropertySetObject : public CollectionObject<Property> {
 public:
  PropertySetObject(std::shared_ptr<Session> session, const std::shared_ptr<Document>& document,
                    std::shared_ptr<PropertySet> set);

 private:
  static const MemberTable& classMembers();

  std::shared_ptr<PropertySet> m_set;
};

}  // namespace edgesim
