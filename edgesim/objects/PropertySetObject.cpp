#include "edgesim/objects/PropertySetObject.h"

#include <algorithm>

#include "edgesim/objects/PropertyObject.h"

namespace edgesim {

using solidedge::Args;
using solidedge::Failure;
using solidedge::Variant;
namespace codes = solidedge::codes;

PropertySetObject::PropertySetObject(std::shared_ptr<Session> session,
                                     const std::shared_ptr<Document>& document,
                                     std::shared_ptr<PropertySet> set)
    : CollectionObject(
          "PropertySet", std::move(session), {document, set}, [set] { return set->properties; },
          wrapAs<PropertyObject>()) {
  members().add({}, {"Name"}, reader([set] { return set->name; }));
  addCount({});
  addItem();
  // Adds a property, or gives an existing one of that name the value.
  members().add({solidedge::ids::propertySet::Add}, {"Add"}, [this, set](Args& args) {
    Arguments arguments(args, {"Name", "Value"}, 2);
    std::string name = arguments.text(0);
    Variant value = storablePropertyValue(arguments.value(1));
    if (name.empty()) throw Failure(codes::invalidArg, "A property needs a name");
    if (Element found = find(name)) {
      found->value = value;
      return wrap(found);
    }
    auto added = std::make_shared<Property>();
    added->name = name;
    added->value = value;
    set->properties.push_back(added);
    return wrap(added);
  });
  members().add({}, {"PropertyByID"}, [this, set](Args& args) {
    Arguments arguments(args, {"PropertyID"}, 1);
    std::int32_t id = arguments.integer(0);
    auto found = std::find_if(set->properties.begin(), set->properties.end(),
                              [&](const auto& item) { return item->id == id; });
    if (found == set->properties.end())
      throw Failure(codes::badIndex, "No property with the ID " + std::to_string(id));
    return wrap(*found);
  });
  // Commits the set to the document in memory; the file changes only when the document is saved.
  members().add({solidedge::ids::propertySet::Save}, {"Save"}, reader([] { return Variant(); }));
}

}  // namespace edgesim
