#include "edgesim/objects/AttributeSetsObject.h"

#include <algorithm>

#include "edgesim/objects/Arguments.h"
#include "edgesim/objects/AttributeSetObject.h"
#include "edgesim/objects/ItemLookup.h"

namespace edgesim {

using solidedge::Args;
using solidedge::Failure;
using solidedge::Variant;
namespace codes = solidedge::codes;

AttributeSetsObject::AttributeSetsObject(std::shared_ptr<Session> session, Lineage lineage,
                                         std::shared_ptr<DrawingObject> object)
    : SimObject("AttributeSets", std::move(session), std::move(lineage)), m_object(std::move(object)) {
  members().add({}, {"Count"}, [this](Args& args) {
    expectNoArguments(args);
    return Variant(static_cast<std::int32_t>(m_object->attributeSets.size()));
  });
  members().add({0}, {"Item"}, [this](Args& args) {
    Arguments arguments(args, {"Index"}, 1);
    return set(namedItem(m_object->attributeSets, arguments.value(0)));
  });
  members().add({}, {"Add"}, [this](Args& args) {
    Arguments arguments(args, {"Name"}, 1);
    std::string name = arguments.text(0);
    if (name.empty()) throw Failure(codes::invalidArg, "An attribute set needs a name");
    if (find(name) != m_object->attributeSets.end())
      throw Failure(codes::fail, "The object has an attribute set \"" + name + "\" already");
    auto added = std::make_shared<AttributeSet>();
    added->name = name;
    m_object->attributeSets.push_back(added);
    return set(added);
  });
  members().add({}, {"Remove"}, [this](Args& args) {
    Arguments arguments(args, {"Name"}, 1);
    std::string name = arguments.text(0);
    auto found = find(name);
    if (found == m_object->attributeSets.end())
      throw Failure(codes::badIndex, "No attribute set \"" + name + "\"");
    (*found)->detached = true;
    m_object->attributeSets.erase(found);
    return Variant();
  });
}

std::vector<std::shared_ptr<AttributeSet>>::iterator AttributeSetsObject::find(const std::string& name) {
  return std::find_if(m_object->attributeSets.begin(), m_object->attributeSets.end(),
                      [&](const auto& item) { return item->name == name; });
}

Variant AttributeSetsObject::set(const std::shared_ptr<AttributeSet>& item) {
  return makeObject<AttributeSetObject>(sharedSession(), lineageWith(item), item);
}

std::vector<Variant> AttributeSetsObject::enumerate() {
  std::vector<Variant> result;
  for (const auto& item : m_object->attributeSets)
    result.push_back(set(item));
  return result;
}

}  // namespace edgesim
