/*
 * Presents a sheet's layers as a collection that can be counted and indexed, each item wrapped as
 * a LayerObject.
 */
#include "edgesim/objects/LayersObject.h"

#include "edgesim/objects/LayerObject.h"

namespace edgesim {

// The lambda shares ownership of the sheet and copies its current layer list on each call, so
// later changes are seen.
LayersObject::LayersObject(std::shared_ptr<Session> session, const std::shared_ptr<Document>& document,
                           std::shared_ptr<Sheet> sheet)
    : CollectionObject(
          "Layers", std::move(session), {document, sheet}, classMembers(), [sheet] { return sheet->layers; },
          wrapAs<LayerObject>()) {}

const MemberTable& LayersObject::classMembers() {
  using Self = LayersObject;
  static const MemberTable table = memberTableOf<Self>([](MembersOf<Self>& members) {
    addCount(members, {solidedge::ids::layers::Count});
    addItem(members);
  });
  return table;
}

}  // namespace edgesim
