#pragma once

#include <cstdint>
#include <string>

#include "edgesim/model/Node.h"
#include "solidedge/automation/ObjectModelIds.h"

namespace edgesim {

struct Attribute : Node {
  std::string name;
  std::int32_t type = solidedge::ids::attributeType::Text;
  std::string value;
};

}  // namespace edgesim
