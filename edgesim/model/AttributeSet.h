#pragma once

#include <memory>
#include <string>
#include <vector>

#include "edgesim/model/Attribute.h"
#include "edgesim/model/Node.h"

namespace edgesim {

struct AttributeSet : Node {
  std::string name;
  std::vector<std::shared_ptr<Attribute>> attributes;
};

}  // namespace edgesim
