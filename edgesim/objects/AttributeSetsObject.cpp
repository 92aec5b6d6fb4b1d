#include "edgesim/objects/AttributeSetsObject.h"

#include "edgesim/objects/AttributeSetObject.h"

namespace edgesim {

using solidedge::Args;
using solidedge::Failure;
namespace codes = solidedge::codes;

AttributeSetsObject::AttributeSetsObject(std::shared_ptr<Session> session, Lineage lineage,
                                         std::shared_ptr<DrawingObject> object)
    : CollectionObject(
          "AttributeSets", std::move(session), std::move(lineage), [object] { return object->attributeSets; },
          wrapAs<AttributeSetObject>()) {
  addCount({});
  addItem();
  members().add({}, {"Add"}, [this, object](Args& args) {
    Arguments arguments(args, {"Name"}, 1);
    std::string name = arguments.text(0);
    if (name.empty()) throw Failure(codes::invalidArg, "An attribute set needs a name");
    if (find(name)) throw Failure(codes::fail, "The object has an attribute set \"" + name + "\" already");
    auto added = std::make_shared<AttributeSet>();
    added->name = name;
    object->attributeSets.push_back(added);
    return wrap(added);
  });
  addRemove(object->attributeSets, "attribute set");
}

}  // namespace edgesim
