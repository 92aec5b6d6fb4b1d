#include "edgesim/objects/LayerObject.h"

#include "edgesim/objects/Arguments.h"
#include "solidedge/automation/ObjectModelIds.h"

namespace edgesim {

LayerObject::LayerObject(std::shared_ptr<Session> session, Lineage lineage, std::shared_ptr<Layer> layer)
    : SimObject("Layer", std::move(session), std::move(lineage), classMembers()), m_layer(std::move(layer)) {}

const MemberTable& LayerObject::classMembers() {
  using Self = LayerObject;
  static const MemberTable table = memberTableOf<Self>([](MembersOf<Self>& members) {
    // Without a writer here, a put to Name ends in SimObject::invoke as memberNotFound.
    members.add({}, {"Name"}, reader([](Self& self) { return self.m_layer->name; }));
    members.add(
        {solidedge::ids::layer::Show}, {"Show"}, reader([](Self& self) { return self.m_layer->show; }),
        writer([](Self& self, const solidedge::Variant& value) { self.m_layer->show = value.asBool(); }));
  });
  return table;
}

}  // namespace edgesim
