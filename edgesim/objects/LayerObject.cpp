#include "edgesim/objects/LayerObject.h"

#include "edgesim/objects/Arguments.h"
#include "solidedge/ObjectModelIds.h"

namespace edgesim {

using solidedge::Args;
using solidedge::Variant;
namespace ids = solidedge::ids;

LayerObject::LayerObject(std::shared_ptr<Session> session, Lineage lineage, std::shared_ptr<Layer> layer)
    : SimObject("Layer", std::move(session), std::move(lineage)) {
  members().add({}, {"Name"}, [layer](Args& args) {
    expectNoArguments(args);
    return Variant(layer->name);
  });
  members().add(
      {ids::layer::Show}, {"Show"},
      [layer](Args& args) {
        expectNoArguments(args);
        return Variant(layer->show);
      },
      [layer](const Variant& value, Args& args) {
        expectNoArguments(args);
        layer->show = value.asBool();
      });
}

}  // namespace edgesim
