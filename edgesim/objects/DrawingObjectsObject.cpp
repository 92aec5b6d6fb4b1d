#include "edgesim/objects/DrawingObjectsObject.h"

#include "edgesim/objects/Arguments.h"
#include "edgesim/objects/DrawingObjectObject.h"
#include "edgesim/objects/ItemLookup.h"

namespace edgesim {

using solidedge::Args;
using solidedge::Variant;

DrawingObjectsObject::DrawingObjectsObject(std::shared_ptr<Session> session,
                                           const std::shared_ptr<Document>& document,
                                           std::shared_ptr<Sheet> sheet)
    : SimObject("DrawingObjects", std::move(session), {document, sheet}), m_sheet(std::move(sheet)) {
  members().add({}, {"Count"}, [this](Args& args) {
    expectNoArguments(args);
    return Variant(static_cast<std::int32_t>(m_sheet->objects.size()));
  });
  members().add({0}, {"Item"}, [this](Args& args) {
    Arguments arguments(args, {"Index"}, 1);
    const Variant& key = arguments.value(0);
    if (key.kind() == Variant::Kind::Text)
      throw solidedge::Failure(solidedge::codes::typeMismatch, "Type mismatch");
    return object(itemAt(m_sheet->objects, key, [](const DrawingObject&) { return std::string(); }));
  });
}

Variant DrawingObjectsObject::object(const std::shared_ptr<DrawingObject>& item) {
  return makeObject<DrawingObjectObject>(sharedSession(), lineageWith(item), m_sheet, item);
}

std::vector<Variant> DrawingObjectsObject::enumerate() {
  std::vector<Variant> result;
  for (const auto& item : m_sheet->objects)
    result.push_back(object(item));
  return result;
}

}  // namespace edgesim
