#include "edgesim/objects/LayersObject.h"

#include "edgesim/objects/Arguments.h"
#include "edgesim/objects/ItemLookup.h"
#include "edgesim/objects/LayerObject.h"

namespace edgesim {

using solidedge::Args;
using solidedge::Variant;

LayersObject::LayersObject(std::shared_ptr<Session> session, const std::shared_ptr<Document>& document,
                           std::shared_ptr<Sheet> sheet)
    : SimObject("Layers", std::move(session), {document, sheet}), m_sheet(std::move(sheet)) {
  members().add({3}, {"Count"}, [this](Args& args) {
    expectNoArguments(args);
    return Variant(static_cast<std::int32_t>(m_sheet->layers.size()));
  });
  members().add({0}, {"Item"}, [this](Args& args) {
    Arguments arguments(args, {"Index"}, 1);
    return layer(namedItem(m_sheet->layers, arguments.value(0)));
  });
}

Variant LayersObject::layer(const std::shared_ptr<Layer>& item) {
  return makeObject<LayerObject>(sharedSession(), lineageWith(item), item);
}

std::vector<Variant> LayersObject::enumerate() {
  std::vector<Variant> result;
  for (const auto& item : m_sheet->layers)
    result.push_back(layer(item));
  return result;
}

}  // namespace edgesim
