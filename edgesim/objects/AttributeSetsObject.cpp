#include "edgesim/objects/AttributeSetsObject.h"

#include "edgesim/objects/AttributeSetObject.h"

namespace edgesim {

using solidedge::Args;
using solidedge::Failure;
using solidedge::Variant;
namespace codes = solidedge::codes;

AttributeSetsObject::AttributeSetsObject(std::shared_ptr<Session> session, Lineage lineage,
                                         std::shared_ptr<DrawingObject> object)
    : CollectionObject("AttributeSets", std::move(session), std::move(lineage)), m_object(std::move(object)) {
  addCount({});
  addItem();
  members().add({}, {"Add"}, [this](Args& args) {
    Arguments arguments(args, {"Name"}, 1);
    std::string name = arguments.text(0);
    if (name.empty()) throw Failure(codes::invalidArg, "An attribute set needs a name");
    if (find(name)) throw Failure(codes::fail, "The object has an attribute set \"" + name + "\" already");
    auto added = std::make_shared<AttributeSet>();
    added->name = name;
    m_object->attributeSets.push_back(added);
    return wrap(added);
  });
  addRemove(m_object->attributeSets, "attribute set");
}

std::vector<AttributeSetsObject::Element> AttributeSetsObject::elements() {
  return m_object->attributeSets;
}

Variant AttributeSetsObject::wrap(const Element& set) {
  return makeObject<AttributeSetObject>(sharedSession(), lineageWith(set), set);
}

}  // namespace edgesim
