#pragma once

#include <memory>

#include "edgesim/model/Document.h"
#include "edgesim/objects/SimObject.h"

namespace edgesim {

// One layer of a sheet, shown or hidden.
class LayerObject : public SimObject {
 public:
  LayerObject(std::shared_ptr<Session> session, Lineage lineage, std::shared_ptr<Layer> layer);

 private:
  static const MemberTable& classMembers();

  std::shared_ptr<Layer> m_layer;
};

}  // namespace edgesim
