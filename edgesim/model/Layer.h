#pragma once

#include <string>

#include "edgesim/model/Node.h"

namespace edgesim {

struct Layer : Node {
  std::string name;
  bool show = true;
};

}  // namespace edgesim
