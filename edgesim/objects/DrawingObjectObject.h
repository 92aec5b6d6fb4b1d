#pragma once

#include <memory>

#include "edgesim/model/Document.h"
#include "edgesim/objects/SimObject.h"

namespace edgesim {

// One object of a sheet: text, visibility and attribute sets.
class DrawingObjectObject : public SimObject {
 public:
  DrawingObjectObject(std::shared_ptr<Session> session, Lineage lineage, std::shared_ptr<Sheet> sheet,
                      std::shared_ptr<DrawingObject> object);

 private:
  static const MemberTable& classMembers();

  std::shared_ptr<Sheet> m_sheet;
  std::shared_ptr<DrawingObject> m_object;
};

}  // namespace edgesim
