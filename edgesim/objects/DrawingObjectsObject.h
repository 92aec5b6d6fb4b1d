#pragma once

#include <memory>

#include "edgesim/model/Document.h"
#include "edgesim/objects/CollectionObject.h"

namespace edgesim {

// The objects of a sheet, in drawing order; they have no names, Item takes positions only.
class DrawingObjectsObject : public CollectionObject<DrawingObject> {
 public:
  DrawingObjectsObject(std::shared_ptr<Session> session, const std::shared_ptr<Document>& document,
                       std::shared_ptr<Sheet> sheet);

 private:
  static const MemberTable& classMembers();
};

}  // namespace edgesim
