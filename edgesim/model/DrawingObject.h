#pragma once

#include <memory>
#include <string>
#include <vector>

#include "edgesim/model/AttributeSet.h"
#include "edgesim/model/Node.h"

namespace edgesim {

// One object on a sheet. Geometry is carried along unread: EdgeSim draws nothing.
struct DrawingObject : Node {
  std::string kind;
  std::string text;
  bool visible = true;
  std::string layer;
  std::vector<double> geometry;
  std::vector<std::shared_ptr<AttributeSet>> attributeSets;
};

}  // namespace edgesim
