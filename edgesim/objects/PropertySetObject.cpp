#include "edgesim/objects/PropertySetObject.h"

#include <algorithm>

#include "edgesim/objects/Arguments.h"
#include "edgesim/objects/ItemLookup.h"
#include "edgesim/objects/PropertyObject.h"

namespace edgesim {

using solidedge::Args;
using solidedge::Failure;
using solidedge::Variant;
namespace codes = solidedge::codes;

PropertySetObject::PropertySetObject(std::shared_ptr<Session> session,
                                     const std::shared_ptr<Document>& document,
                                     std::shared_ptr<PropertySet> set)
    : SimObject("PropertySet", std::move(session), {document, set}), m_set(std::move(set)) {
  members().add({}, {"Name"}, [this](Args& args) {
    expectNoArguments(args);
    return Variant(m_set->name);
  });
  members().add({}, {"Count"}, [this](Args& args) {
    expectNoArguments(args);
    return Variant(static_cast<std::int32_t>(m_set->properties.size()));
  });
  members().add({0}, {"Item"}, [this](Args& args) {
    Arguments arguments(args, {"Index"}, 1);
    return property(namedItem(m_set->properties, arguments.value(0)));
  });
  // Adds a property, or gives an existing one of that name the value.
  members().add({8}, {"Add"}, [this](Args& args) {
    Arguments arguments(args, {"Name", "Value"}, 2);
    std::string name = arguments.text(0);
    Variant value = storablePropertyValue(arguments.value(1));
    if (name.empty()) throw Failure(codes::invalidArg, "A property needs a name");
    auto found = std::find_if(m_set->properties.begin(), m_set->properties.end(),
                              [&](const auto& item) { return item->name == name; });
    if (found != m_set->properties.end()) {
      (*found)->value = value;
      return property(*found);
    }
    auto added = std::make_shared<Property>();
    added->name = name;
    added->value = value;
    m_set->properties.push_back(added);
    return property(added);
  });
  members().add({}, {"PropertyByID"}, [this](Args& args) {
    Arguments arguments(args, {"PropertyID"}, 1);
    std::int32_t id = arguments.integer(0);
    auto found = std::find_if(m_set->properties.begin(), m_set->properties.end(),
                              [&](const auto& item) { return item->id == id; });
    if (found == m_set->properties.end())
      throw Failure(codes::badIndex, "No property with the ID " + std::to_string(id));
    return property(*found);
  });
  // Commits the set to the document in memory; the file changes only when the document is saved.
  members().add({5}, {"Save"}, [](Args& args) {
    expectNoArguments(args);
    return Variant();
  });
}

Variant PropertySetObject::property(const std::shared_ptr<Property>& item) {
  return makeObject<PropertyObject>(sharedSession(), lineageWith(item), item);
}

std::vector<Variant> PropertySetObject::enumerate() {
  std::vector<Variant> result;
  for (const auto& item : m_set->properties)
    result.push_back(property(item));
  return result;
}

}  // namespace edgesim
