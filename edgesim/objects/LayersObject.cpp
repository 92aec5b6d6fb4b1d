#include "edgesim/objects/LayersObject.h"

#include "edgesim/objects/LayerObject.h"

namespace edgesim {

LayersObject::LayersObject(std::shared_ptr<Session> session, const std::shared_ptr<Document>& document,
                           std::shared_ptr<Sheet> sheet)
    : CollectionObject(
          "Layers", std::move(session), {document, sheet}, [sheet] { return sheet->layers; },
          wrapAs<LayerObject>()) {
  addCount({solidedge::ids::layers::Count});
  addItem();
}

}  // namespace edgesim
