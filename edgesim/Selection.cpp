#include "edgesim/Selection.h"

#include <algorithm>
#include <unordered_set>

namespace edgesim {
namespace {

// An object of a kind without layers is on no layer, and never hidden by one.
bool layerShown(const Sheet& sheet, const DrawingObject& object) {
  if (!object.traits().layer) return true;
  const std::string& layerName = object.layer;
  return std::any_of(sheet.layers.begin(), sheet.layers.end(),
                     [&](const auto& layer) { return layer->name == layerName && layer->show; });
}

}  // namespace

bool isSeen(const Sheet& sheet, const DrawingObject& object) {
  return object.visible && layerShown(sheet, object);
}

void Selection::addAll(const std::shared_ptr<Sheet>& sheet) {
  if (m_sheet.lock() != sheet) removeAll();
  m_sheet = sheet;
  // Looked up in a set: a sheet of many thousand objects selected again must not cost their square.
  std::unordered_set<const DrawingObject*> present;
  for (const auto& selected : m_objects)
    if (const auto object = selected.lock()) present.insert(object.get());
  for (const auto& object : sheet->objects) {
    if (!isSeen(*sheet, *object)) continue;
    if (present.insert(object.get()).second) m_objects.push_back(object);
  }
}

void Selection::removeAll() {
  m_sheet.reset();
  m_objects.clear();
}

std::vector<std::shared_ptr<DrawingObject>> Selection::objectsOn(const std::shared_ptr<Sheet>& sheet) const {
  std::vector<std::shared_ptr<DrawingObject>> result;
  if (!sheet || m_sheet.lock() != sheet) return result;
  for (const auto& weak : m_objects) {
    auto object = weak.lock();
    // A deleted object can still be held elsewhere, so a live pointer is not enough and the
    // detached mark is checked too.
    if (object && !object->detached) result.push_back(object);
  }
  return result;
}

}  // namespace edgesim
