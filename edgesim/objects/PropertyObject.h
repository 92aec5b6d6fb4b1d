#pragma once

#include <memory>

#include "edgesim/model/Document.h"
#include "edgesim/objects/SimObject.h"

namespace edgesim {

// One document property.
class PropertyObject : public SimObject {
 public:
  PropertyObject(std::shared_ptr<Session> session, Lineage lineage, std::shared_ptr<Property> property);
};

}  // namespace edgesim
