#include "edgesim/objects/DrawingObjectsObject.h"

#include "edgesim/objects/DrawingObjectObject.h"

namespace edgesim {

DrawingObjectsObject::DrawingObjectsObject(std::shared_ptr<Session> session,
                                           const std::shared_ptr<Document>& document,
                                           std::shared_ptr<Sheet> sheet)
    : CollectionObject(
          "DrawingObjects", std::move(session), {document, sheet}, [sheet] { return sheet->objects; },
          [sheet](const std::shared_ptr<Session>& session, Lineage lineage, const Element& object) {
            return makeObject<DrawingObjectObject>(session, std::move(lineage), sheet, object);
          },
          nullptr) {
  addCount({});
  addItem();
}

}  // namespace edgesim
