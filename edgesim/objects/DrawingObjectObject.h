#pragma once

#include <memory>

#include "edgesim/model/Document.h"
#include "edgesim/objects/SimObject.h"

namespace edgesim {

// One object of a sheet, with the members of its kind: text, visibility, layer, name and attribute sets
// for the kinds that have them, Type for all.
class DrawingObjectObject : public SimObject {
 public:
  DrawingObjectObject(std::shared_ptr<Session> session, Lineage lineage, std::shared_ptr<Sheet> sheet,
                      std::shared_ptr<DrawingObject> object);

 private:
  static const MemberTable& classMembers(ObjectKind kind);
  static MemberTable membersOf(const ObjectKindTraits& traits);

  std::shared_ptr<Sheet> m_sheet;
  std::shared_ptr<DrawingObject> m_object;
};

}  // namespace edgesim
