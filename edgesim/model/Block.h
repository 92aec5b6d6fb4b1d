#pragma once

#include <string>

#include "edgesim/model/Node.h"

namespace edgesim {

struct Block : Node {
  std::string name;
};

}  // namespace edgesim
