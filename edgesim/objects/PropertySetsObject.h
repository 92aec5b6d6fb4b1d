#pragma once

#include <memory>

#include "edgesim/model/Document.h"
#include "edgesim/objects/CollectionObject.h"

namespace edgesim {

// The property sets of a document.
class PropertySetsObject : public CollectionObject<PropertySet> {
 public:
  PropertySetsObject(std::shared_ptr<Session> session, std::shared_ptr<Document> document);

 private:
  static const MemberTable& classMembers();
};

}  // namespace edgesim
