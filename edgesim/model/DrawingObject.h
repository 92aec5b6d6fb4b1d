#pragma once

#include <memory>
#include <string>
#include <vector>

#include "edgesim/model/AttributeSet.h"
#include "edgesim/model/Node.h"
#include "edgesim/model/ObjectKind.h"

namespace edgesim {

// One object on a sheet. Its kind says which of the fields it has (ObjectKindTraits); a field the kind
// lacks keeps its default: no text, visible, on no layer. Geometry is carried along unread: EdgeSim
// draws nothing.
struct DrawingObject : Node {
  ObjectKind kind = ObjectKind::TextBox;
  std::string name;
  std::string text;
  bool visible = true;
  std::string layer;
  std::vector<double> geometry;
  std::vector<std::shared_ptr<AttributeSet>> attributeSets;

  const ObjectKindTraits& traits() const { return traitsOf(kind); }
};

}  // namespace edgesim
