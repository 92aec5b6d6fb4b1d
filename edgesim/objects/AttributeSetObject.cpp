#include "edgesim/objects/AttributeSetObject.h"

#include "edgesim/objects/AttributeObject.h"

namespace edgesim {

using solidedge::Args;
using solidedge::Failure;
using solidedge::Variant;
namespace codes = solidedge::codes;

AttributeSetObject::AttributeSetObject(std::shared_ptr<Session> session, Lineage lineage,
                                       std::shared_ptr<AttributeSet> set)
    : CollectionObject(
          "AttributeSet", std::move(session), std::move(lineage), [set] { return set->attributes; },
          wrapAs<AttributeObject>()) {
  members().add({}, {"SetName"}, reader([set] { return set->name; }));
  addCount({});
  addItem();
  members().add({}, {"Add"}, [this, set](Args& args) {
    Arguments arguments(args, {"Name", "Type"}, 2);
    std::string name = arguments.text(0);
    std::int32_t type = arguments.integer(1);
    if (name.empty()) throw Failure(codes::invalidArg, "An attribute needs a name");
    if (type != solidedge::ids::attributeType::Text)
      throw Failure(codes::invalidArg, "Unknown attribute type " + std::to_string(type));
    if (find(name)) throw Failure(codes::fail, "The set has an attribute \"" + name + "\" already");
    auto added = std::make_shared<Attribute>();
    added->name = name;
    added->type = type;
    set->attributes.push_back(added);
    return wrap(added);
  });
  addRemove(set->attributes, "attribute");
}

}  // namespace edgesim
