#pragma once

#include <memory>

#include "edgesim/model/Document.h"
#include "edgesim/objects/SimObject.h"

namespace edgesim {

// One attribute: a name and a text value.
class AttributeObject : public SimObject {
 public:
  AttributeObject(std::shared_ptr<Session> session, Lineage lineage, std::shared_ptr<Attribute> attribute);
};

}  // namespace edgesim
