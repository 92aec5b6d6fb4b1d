#include "edgesim/objects/DrawingObjectsObject.h"

#include "edgesim/objects/DrawingObjectObject.h"

namespace edgesim {

DrawingObjectsObject::DrawingObjectsObject(std::shared_ptr<Session> session,
                                           const std::shared_ptr<Document>& document,
                                           std::shared_ptr<Sheet> sheet)
    : CollectionObject("DrawingObjects", std::move(session), {document, sheet}, nullptr),
      m_sheet(std::move(sheet)) {
  addCount({});
  addItem();
}

std::vector<DrawingObjectsObject::Element> DrawingObjectsObject::elements() {
  return m_sheet->objects;
}

solidedge::Variant DrawingObjectsObject::wrap(const Element& object) {
  return makeObject<DrawingObjectObject>(sharedSession(), lineageWith(object), m_sheet, object);
}

}  // namespace edgesim
