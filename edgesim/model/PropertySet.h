#pragma once

#include <memory>
#include <string>
#include <vector>

#include "edgesim/model/Node.h"
#include "edgesim/model/Property.h"

namespace edgesim {

struct PropertySet : Node {
  std::string name;
  std::vector<std::shared_ptr<Property>> properties;
};

}  // namespace edgesim
