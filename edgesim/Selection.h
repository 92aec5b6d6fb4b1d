#pragma once

#include <memory>
#include <vector>

#include "edgesim/model/DrawingObject.h"
#include "edgesim/model/Sheet.h"

namespace edgesim {

// Whether the object is seen on its sheet: visible, on a layer that is shown. Only such objects are
// selected by a select-all and drawn in the sheet's picture.
bool isSeen(const Sheet& sheet, const DrawingObject& object);

// The selection of the application's window. It belongs to one sheet and only counts while that sheet
// is the active one; objects deleted meanwhile drop out of it.
class Selection {
 public:
  // Selects what a user can pick on the sheet: visible objects on shown layers.
  void addAll(const std::shared_ptr<Sheet>& sheet);
  void removeAll();
  std::vector<std::shared_ptr<DrawingObject>> objectsOn(const std::shared_ptr<Sheet>& sheet) const;

 private:
  std::weak_ptr<Sheet> m_sheet;
  std::vector<std::weak_ptr<DrawingObject>> m_objects;
};

}  // namespace edgesim
