/*
 * Shows the objects of one sheet as a collection that is read by position. The null name function
 * turns lookup by name off: a text key given to Item fails with a type mismatch.
 */
#include "edgesim/objects/DrawingObjectsObject.h"

#include "edgesim/objects/DrawingObjectObject.h"

namespace edgesim {

DrawingObjectsObject::DrawingObjectsObject(std::shared_ptr<Session> session,
                                           const std::shared_ptr<Document>& document,
                                           std::shared_ptr<Sheet> sheet)
    : CollectionObject(
          "DrawingObjects", std::move(session), {document, sheet}, classMembers(),
          [sheet] { return sheet->objects; },
          [sheet](const std::shared_ptr<Session>& session, Lineage lineage, const Element& object) {
            // Passes the sheet along with the element, which wrapAs cannot do; the wrapped object
            // needs it to check layer names.
            return makeObject<DrawingObjectObject>(session, std::move(lineage), sheet, object);
          },
          nullptr) {}

const MemberTable& DrawingObjectsObject::classMembers() {
  using Self = DrawingObjectsObject;
  static const MemberTable table = memberTableOf<Self>([](MembersOf<Self>& members) {
    addCount(members, {});
    addItem(members);
  });
  return table;
}

}  // namespace edgesim
