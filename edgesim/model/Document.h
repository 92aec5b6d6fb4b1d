#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "edgesim/model/Block.h"
#include "edgesim/model/Node.h"
#include "edgesim/model/PropertySet.h"
#include "edgesim/model/Sheet.h"
#include "solidedge/automation/ObjectModelIds.h"

namespace edgesim {

// An open document. `detached` is set when it is closed. Only drafts have sheets and blocks.
struct Document : Node {
  std::string fullName;   // absolute path of its file
  bool readOnly = false;  // opened from a file without write permission
  std::int32_t type = solidedge::ids::documentType::Draft;
  std::string units = "mm";
  std::vector<std::shared_ptr<PropertySet>> propertySets;
  std::vector<std::shared_ptr<Block>> blocks;
  std::vector<std::shared_ptr<Sheet>> working;
  std::vector<std::shared_ptr<Sheet>> background;
  // The sheets of the drawing-view, 2D model and block-view sections, in this order.
  std::array<std::vector<std::shared_ptr<Sheet>>, 3> otherSections;
  std::shared_ptr<Sheet> activeSheet;
  SectionKind view = SectionKind::Working;  // what the view shows, switched by the view commands

  bool isDraft() const { return type == solidedge::ids::documentType::Draft; }
  std::vector<std::shared_ptr<Sheet>>& section(SectionKind kind) { return sectionOf(*this, kind); }
  const std::vector<std::shared_ptr<Sheet>>& section(SectionKind kind) const {
    return sectionOf(*this, kind);
  }
  std::shared_ptr<Sheet> findSheet(const std::string& sheetName) const {
    for (SectionKind kind : sectionKinds)
      for (const auto& sheet : section(kind))
        if (sheet->name == sheetName) return sheet;
    return nullptr;
  }

 private:
  template <class Self>
  static auto sectionOf(Self& self, SectionKind kind) -> decltype((self.working)) {
    if (kind == SectionKind::Working) return self.working;
    if (kind == SectionKind::Background) return self.background;
    return self
        .otherSections[static_cast<std::size_t>(kind) - static_cast<std::size_t>(SectionKind::DrawingView)];
  }
};

}  // namespace edgesim
