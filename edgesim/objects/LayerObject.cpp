#include "edgesim/objects/LayerObject.h"

#include "edgesim/objects/Arguments.h"

namespace edgesim {

using solidedge::Args;
using solidedge::Variant;

LayerObject::LayerObject(std::shared_ptr<Session> session, Lineage lineage, std::shared_ptr<Layer> layer)
    : SimObject("Layer", std::move(session), std::move(lineage)) {
  members().add({}, {"Name"}, [layer](Args& args) {
    expectNoArguments(args);
    return Variant(layer->name);
  });
  members().add(
      {14}, {"Show"},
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
