#include "edgesim/objects/LayerObject.h"

#include "edgesim/objects/Arguments.h"
#include "solidedge/ObjectModelIds.h"

namespace edgesim {

LayerObject::LayerObject(std::shared_ptr<Session> session, Lineage lineage, std::shared_ptr<Layer> layer)
    : SimObject("Layer", std::move(session), std::move(lineage)) {
  members().add({}, {"Name"}, reader([layer] { return layer->name; }));
  members().add({solidedge::ids::layer::Show}, {"Show"}, reader([layer] { return layer->show; }),
                writer([layer](const solidedge::Variant& value) { layer->show = value.asBool(); }));
}

}  // namespace edgesim
