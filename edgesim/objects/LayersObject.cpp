#include "edgesim/objects/LayersObject.h"

#include "edgesim/objects/LayerObject.h"

namespace edgesim {

LayersObject::LayersObject(std::shared_ptr<Session> session, const std::shared_ptr<Document>& document,
                           std::shared_ptr<Sheet> sheet)
    : CollectionObject("Layers", std::move(session), {document, sheet}), m_sheet(std::move(sheet)) {
  addCount({solidedge::ids::layers::Count});
  addItem();
}

std::vector<LayersObject::Element> LayersObject::elements() {
  return m_sheet->layers;
}

solidedge::Variant LayersObject::wrap(const Element& layer) {
  return makeObject<LayerObject>(sharedSession(), lineageWith(layer), layer);
}

}  // namespace edgesim
