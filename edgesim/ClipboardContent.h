#pragma once

#include <memory>
#include <string>
#include <vector>

#include "edgesim/model/DrawingObject.h"
#include "edgesim/model/PropertySet.h"

namespace edgesim {

// What a copy puts on the clipboard: deep copies of the selected objects and the property sets of the
// document they came from, which a paste needs to evaluate their property text.
struct ClipboardContent {
  std::string source;
  std::vector<std::shared_ptr<PropertySet>> properties;
  std::vector<std::shared_ptr<DrawingObject>> objects;

  std::string toText() const;
  // Throws Failure when the text is no EdgeSim clipboard content.
  static ClipboardContent fromText(const std::string& text);
};

}  // namespace edgesim
